// Prints how fast TunescoutGet retrieves 100 full copies of 5 MB each from the
// fake web service on 127.0.0.1, with every pause at 0, next to the curl
// command-line tool fetching the same files in one run; and the worker's peak memory.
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

}  // namespace

int main() {
    fs::path work = testsupport::makeTempFolder("tunescout-get-bench");
    fs::path root = work / "device";
    testsupport::FakeWeb web;
    writeSources(web.path("files"));
    const std::string& base = web.base();
    setenv("TUNESCOUT_DEVICE_ROOT", root.c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_TIME_SCALE", "0", 1);
    setenv("TUNESCOUT_YOUTUBE_URL", base.c_str(), 1);
    setenv("TUNESCOUT_GOOGLE_URL", base.c_str(), 1);
    setenv("TUNESCOUT_ARCHIVE_URL", "", 1);  // local services only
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
    store::CloseDatabase();

    runCurl(base, work / "warm-up");  // the service's files are in the page cache for both runs
    fs::remove_all(work / "warm-up");

    fs::path full = root / "Program Files" / "Tunescout" / "Full";
    auto start = Clock::now();
    auto worker = platform::Process::start(testsupport::buildDir() + "/get/TunescoutGet", {kDataFolder});
    long peakKb = -1;
    while (worker && worker->running() && filesIn(full) < kFiles && secondsSince(start) < 600) {
        peakKb = std::max(peakKb, peakMemoryKb(worker->pid()));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    double workerSeconds = secondsSince(start);
    peakKb = std::max(peakKb, peakMemoryKb(worker->pid()));
    worker->terminate();
    size_t retrieved = filesIn(full);
    fs::remove_all(full);

    double curlSeconds = runCurl(base, work / "curl");
    double fetchSeconds = runFetches(base, root / "fetch-only");
    testsupport::removeTree(work);

    double megabytes = static_cast<double>(kFiles * kFileSize) / 1e6;
    std::printf("%d full copies of %zu bytes from %s (pauses at 0)\n", kFiles, kFileSize, base.c_str());
    std::printf("  TunescoutGet: %zu files in %.2f s, %.1f MB/s, peak memory %ld kB\n", retrieved, workerSeconds,
                megabytes / workerSeconds, peakKb);
    std::printf("  curl:         %d files in %.2f s, %.1f MB/s\n", kFiles, curlSeconds, megabytes / curlSeconds);
    std::printf("  http::Fetch:  %d files in %.2f s, %.1f MB/s (the transfers alone)\n", kFiles, fetchSeconds,
                megabytes / fetchSeconds);
    std::printf("  ratio:        %.2f of curl's throughput; %.2f of the bare transfers'\n", curlSeconds / workerSeconds,
                fetchSeconds / workerSeconds);
    return retrieved == kFiles ? 0 : 1;
}
