// Figures of the query worker, printed:
//  - a listing of 1,000 matching links crawled with pauses at 0: transfers
//    counted at the server and the wall time;
//  - an idle worker's CPU use over a minute (real pauses).
// Usage: query_figures [idle seconds, default 60]

#include "http/fetch.h"
#include "platform/device_fs.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "store/store.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kLinks = 1000;
constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// The body of GET path on 127.0.0.1:port; empty when nothing answers.
std::string httpGet(int port, const std::string& path) {
    const std::string body = "\\answer.txt";
    const std::string header = "\\header.txt";
    http::Fetch("http://127.0.0.1:" + std::to_string(port) + path, body, header, nullptr, nullptr, 0, -1);
    std::string answer = platform::readWholeFile(body).value_or("");
    platform::deleteFile(body);
    platform::deleteFile(header);
    return answer;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// CPU seconds (user + system) a process has used so far.
double cpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<platform::Process> startWorker(const char* timeScale) {
    setenv("TUNESCOUT_TIME_SCALE", timeScale, 1);
    return platform::Process::start(std::string(TUNESCOUT_BUILD_DIR) + "/query/TunescoutQuery", {kDataFolder});
}

}  // namespace

int main(int argc, char** argv) {
    int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (idleSeconds <= 0) {
        std::fprintf(stderr, "usage: query_figures [idle seconds > 0]\n");
        return 2;
    }
    fs::path work = fs::temp_directory_path() / ("tunescout-query-figures-" + std::to_string(getpid()));
    fs::path device = work / "device";
    fs::path fixtures = work / "fixtures";
    fs::create_directories(device);
    int port = freePort();
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    setenv("TUNESCOUT_DEVICE_ROOT", device.c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_YOUTUBE_URL", base.c_str(), 1);
    setenv("TUNESCOUT_GOOGLE_URL", base.c_str(), 1);
    setenv("TUNESCOUT_TIME_SCALE", "0", 1);
    platform::settings();

    for (int n = 0; n < kLinks; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "Blue Moon %04d.mp3", n);
        writeFile(fixtures / "files" / "big" / name, "ID3" + std::string(2000, 'x'));
    }
    writeFile(fixtures / "google" / "search" / "blue+moon" / "1.txt", "@BASE@/big/\n");
    auto server = platform::Process::start("/usr/bin/python3", {std::string(TUNESCOUT_SOURCE_DIR) + "/tools/fakeweb/fakeweb.py",
                                                                std::to_string(port), fixtures.string()});
    if (!server || !waitUntil([&] { return httpGet(port, "/_reset") == "reset\n"; }, std::chrono::seconds(10))) {
        std::fprintf(stderr, "query_figures: the fake web service did not start\n");
        return 1;
    }

    store::PrepareStore(1);
    int id = -1;
    store::SaveQuery("blue moon", store::kAllWords, store::kLinks, 5000, 0, id);
    httpGet(port, "/_reset");
    auto start = Clock::now();
    std::optional<platform::Process> worker = startWorker("0");
    bool done = worker && waitUntil([&] { return store::CountMusicOfQuery(id) >= kLinks; }, std::chrono::seconds(600));
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // The pass ends with the YouTube search's one empty result page.
    waitUntil([&] { return httpGet(port, "/_stats").find("/results?") != std::string::npos; }, std::chrono::seconds(10));
    int probes = 0, total = 0;
    std::istringstream stats(httpGet(port, "/_stats"));
    int count = 0;
    std::string path;
    while (stats >> count >> path) {
        total += count;
        if (path.ends_with(".mp3"))
            probes += count;
    }
    std::printf("listing of %d matching links, pauses at 0: %s\n", kLinks, done ? "crawled" : "NOT finished");
    std::printf("  rows inserted:            %d\n", store::CountMusicOfQuery(id));
    std::printf("  probe transfers (.mp3):   %d\n", probes);
    std::printf("  transfers of the pass:    %d (2 result pages, the listing, the probes, 1 YouTube page)\n", total);
    std::printf("  wall time to all rows:    %.2f s (%.2f ms per link)\n", wall, wall * 1000 / kLinks);
    worker.reset();

    worker = startWorker("1");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double before = cpuSeconds(worker->pid());
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    double used = cpuSeconds(worker->pid()) - before;
    std::printf("idle worker over %d s (real pauses): %.3f s CPU (%.4f %%)\n", idleSeconds, used,
                100.0 * used / idleSeconds);
    worker.reset();
    server.reset();
    fs::remove_all(work);
    return done ? 0 : 1;
}
