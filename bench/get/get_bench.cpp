// Prints how fast TunescoutGet retrieves 100 full copies of 5 MB each from the
// fake web service on 127.0.0.1, at its real pace (time scale 1, every pause
// as the program has it), next to the curl command-line tool fetching the same
// files one after the other in one run (goal: 0.9 of curl's throughput or
// better); and the worker's peak memory. Twice: over loopback at full speed,
// and over a link of about 20 MB/s.
//
//   build/bench/get/get_bench

#include "http/fetch.h"
#include "platform/process.h"
#include "store/store.h"
#include "fake_web.h"
#include "temp_device.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 100;
constexpr size_t kFileSize = 5 * 1000 * 1000;
constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

// One 5 MB file of random bytes under kFiles names (hard links: 5 MB on disk).
void writeSources(const fs::path& files) {
    fs::create_directories(files);
    std::string bytes(kFileSize, '\0');
    std::mt19937 random(7);
    for (char& c : bytes)
        c = static_cast<char>(random());
    std::ofstream(files / "song0.mp3", std::ios::binary) << bytes;
    for (int i = 1; i < kFiles; ++i)
        fs::create_hard_link(files / "song0.mp3", files / ("song" + std::to_string(i) + ".mp3"));
}

std::string address(const std::string& base, int i) { return base + "/song" + std::to_string(i) + ".mp3"; }

size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// The high-water mark of a process's resident memory, in kB.
long peakMemoryKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return -1;
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double runCurl(const std::string& base, const fs::path& output) {
    fs::create_directories(output);
    fs::path config = output / "curl.config";
    {
        std::ofstream out(config);
        for (int i = 0; i < kFiles; ++i)
            out << "url = \"" << address(base, i) << "\"\noutput = \"" << (output / std::to_string(i)).string()
                << "\"\n";
    }
    auto start = Clock::now();
    auto curl = platform::Process::start("/usr/bin/curl", {"--silent", "--fail", "--config", config.string()});
    int code = curl ? curl->wait() : -1;
    double seconds = secondsSince(start);
    if (code != 0)
        std::fprintf(stderr, "curl failed (%d)\n", code);
    return seconds;
}

// The same transfers through http::Fetch alone, in this process: what the
// worker's own steps (selection, filing, marking) add on top of the transfer.
double runFetches(const std::string& base, const fs::path& output) {
    fs::create_directories(output);
    std::string deviceFolder = "\\fetch-only";
    auto start = Clock::now();
    for (int i = 0; i < kFiles; ++i) {
        std::int32_t contentLength = 0;
        std::uint32_t bytes = 0;
        http::Fetch(address(base, i), deviceFolder + "\\" + std::to_string(i), deviceFolder + "\\header.txt",
                    &contentLength, &bytes, static_cast<std::int32_t>(kFileSize), -1);
    }
    return secondsSince(start);
}

struct WorkerRun {
    size_t retrieved = 0;
    double seconds = 0;
    double firstCopySeconds = -1;
    long peakKb = -1;
};

// Starts the worker with every copy wanted again and waits for all of them.
WorkerRun runWorker(int query, const fs::path& full) {
    store::FlagAllMusicOfQuery(query, store::kFull, 1);
    store::CloseDatabase();
    WorkerRun run;
    auto start = Clock::now();
    auto worker = platform::Process::start(testsupport::buildDir() + "/get/TunescoutGet", {kDataFolder});
    while (worker && worker->running() && filesIn(full) < kFiles && secondsSince(start) < 600) {
        if (run.firstCopySeconds < 0 && filesIn(full) > 0)
            run.firstCopySeconds = secondsSince(start);
        run.peakKb = std::max(run.peakKb, peakMemoryKb(worker->pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.seconds = secondsSince(start);
    if (worker) {
        run.peakKb = std::max(run.peakKb, peakMemoryKb(worker->pid()));
        worker->terminate();
    }
    run.retrieved = filesIn(full);
    fs::remove_all(full);
    return run;
}

// The worker, curl and the bare fetches over one link: the service pauses
// pauseSeconds after every 64 KiB it sends (0: as fast as loopback goes).
bool measureLink(const testsupport::FakeWeb& web, const fs::path& work, int query, const char* link,
                 const std::string& pauseSeconds) {
    for (int i = 0; i < kFiles; ++i) {
        fs::path marker = web.path("files/song" + std::to_string(i) + ".mp3.slow");
        if (pauseSeconds.empty())
            fs::remove(marker);
        else
            std::ofstream(marker) << pauseSeconds;
    }
    fs::path root = work / "device";
    WorkerRun worker = runWorker(query, root / "Program Files" / "Tunescout" / "Full");
    double curlSeconds = runCurl(web.base(), work / "curl");
    fs::remove_all(work / "curl");
    double fetchSeconds = runFetches(web.base(), root / "fetch-only");
    fs::remove_all(root / "fetch-only");

    double megabytes = static_cast<double>(kFiles * kFileSize) / 1e6;
    std::printf("%d full copies of %zu bytes, %s (time scale 1)\n", kFiles, kFileSize, link);
    std::printf("  TunescoutGet: %zu files in %.2f s, %.1f MB/s, peak memory %ld kB; the first after %.2f s\n",
                worker.retrieved, worker.seconds, megabytes / worker.seconds, worker.peakKb, worker.firstCopySeconds);
    std::printf("  curl:         %d files in %.2f s, %.1f MB/s\n", kFiles, curlSeconds, megabytes / curlSeconds);
    std::printf("  http::Fetch:  %d files in %.2f s, %.1f MB/s (the transfers alone)\n", kFiles, fetchSeconds,
                megabytes / fetchSeconds);
    std::printf("  ratio:        %.2f of curl's throughput (goal 0.90); %.2f of the bare transfers'\n",
                curlSeconds / worker.seconds, fetchSeconds / worker.seconds);
    return worker.retrieved == kFiles;
}

}  // namespace

int main() {
    fs::path work = testsupport::makeTempFolder("tunescout-get-bench");
    fs::path root = work / "device";
    testsupport::FakeWeb web;
    writeSources(web.path("files"));
    const std::string& base = web.base();
    setenv("TUNESCOUT_DEVICE_ROOT", root.c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_TIME_SCALE", "1", 1);
    setenv("TUNESCOUT_YOUTUBE_URL", base.c_str(), 1);
    setenv("TUNESCOUT_GOOGLE_URL", base.c_str(), 1);
    setenv("TUNESCOUT_ARCHIVE_URL", "", 1);  // local services only
    setenv("TUNESCOUT_MUSIC_DIR", "", 1);    // the copies stay out of the user's music folder
    setenv("TUNESCOUT_OPENVERSE_URL", "", 1);

    store::PrepareStore(1);
    int query = 0;
    store::SaveQuery("bench", store::kAllWords, store::kFull, kFiles, 0, query);
    store::ExecuteStatement("BEGIN;");
    for (int i = 0; i < kFiles; ++i) {
        int id = 0, existed = 0;
        store::InsertMusic(query, store::kWebFile, store::kFull, address(base, i), "t", static_cast<int>(kFileSize),
                           " ", 0, id, existed);
    }
    store::ExecuteStatement("COMMIT;");

    runCurl(base, work / "warm-up");  // the service's files are in the page cache for every run
    fs::remove_all(work / "warm-up");

    std::printf("from %s\n", base.c_str());
    bool complete = measureLink(web, work, query, "loopback at full speed", "");
    // About 20 MB/s: 64 KiB, then 3 ms of pause.
    complete = measureLink(web, work, query, "a link of about 20 MB/s", "0.003") && complete;
    testsupport::removeTree(work);
    return complete ? 0 : 1;
}
