// Downloads one large file from a local nginx, alternately with the media
// download form of http::Fetch and with the curl command-line tool, and prints
// both throughputs, their ratio and the fetch's peak memory.
//
// Usage: http_bench [megabytes=200] [rounds=3]

#include "http/fetch.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "temp_device.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    // The folder belongs to this one object: a copy would remove the same tree a second time, so
    // pass it by reference.
    TempFolder() : path_(testsupport::makeTempFolder("tunescout-http-bench")) {}
    ~TempFolder() { testsupport::removeTree(path_.string()); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Writes exactly the given number of bytes by repeating one 1 MiB block, so memory stays small
// whatever the size of the file. 5 MiB / 10 is 524288 bytes: one pass, half a block.
void writeFile(const fs::path& path, std::size_t bytes) {
    std::vector<char> chunk(1 << 20);
    // 31 and 251 share no factor, so the bytes run through all 251 values before they repeat.
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(i * 31 % 251);
    std::ofstream out(path, std::ios::binary);
    for (std::size_t written = 0; written < bytes; written += chunk.size())
        out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), bytes - written)));
}

// nginx in the foreground as this user, serving folder on 127.0.0.1:port.
std::optional<platform::Process> startNginx(const fs::path& folder, int port) {
    fs::path conf = folder / "nginx.conf";
    // The temporary stream closes at the end of this statement, so the configuration is complete
    // on disk before nginx reads it. Without daemon and master process, the process started below
    // is itself the server.
    std::ofstream(conf) << "daemon off;\nmaster_process off;\nerror_log " << (folder / "error.log").string()
                        << ";\npid " << (folder / "nginx.pid").string() << ";\nevents {}\nhttp {\n"
                        << "  access_log off;\n  sendfile on;\n  client_body_temp_path " << folder.string()
                        << ";\n  server {\n    listen 127.0.0.1:" << port << ";\n    root "
                        << (folder / "www").string() << ";\n  }\n}\n";
    auto nginx = platform::Process::start("/usr/sbin/nginx", {"-p", folder.string(), "-c", conf.string()});
    // A server that never opens its port is reported like one that did not start: the caller gets
    // an empty optional.
    if (nginx && !testsupport::waitForPort(port, 5000))
        nginx.reset();
    return nginx;
}

// Returns the wall time of run and hands its success back through ok; a failed run is timed too.
double seconds(const std::function<bool()>& run, bool& ok) {
    auto start = Clock::now();
    ok = run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident memory of this process, in kB (VmHWM).
long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The number starts after the six characters of the label; atol skips the blanks and stops
        // at the unit, so "VmHWM:   5120 kB" gives 5120.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    // Megabytes are 2^20 bytes here: 200 gives 209715200. The size is later passed to http::Fetch
    // as a signed 32-bit number, so 2047 is the largest value that fits.
    std::size_t bytes = megabytes << 20;

    // Declared before nginx, so it is destroyed after it, on every return from main.
    TempFolder folder;
    fs::create_directories(folder.path() / "www");
    fs::create_directories(folder.path() / "device");
    writeFile(folder.path() / "www" / "media.bin", bytes);
    writeFile(folder.path() / "www" / "small.bin", bytes / 10);
    int port = testsupport::freeLocalPort();
    auto nginx = startNginx(folder.path(), port);
    if (!nginx) {
        std::fprintf(stderr, "nginx did not start (see %s)\n", (folder.path() / "error.log").c_str());
        return 1;
    }

    // Only the device root changes. It must be set before the first fetch, whose output paths are
    // device paths.
    platform::Settings settings = platform::settings();
    settings.deviceRoot = (folder.path() / "device").string();
    platform::setSettings(settings);
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    fs::path curlOut = folder.path() / "curl.bin";

    // Full copy, as the get worker downloads it: both outputs, length, no cut.
    auto fetch = [&](const std::string& name, std::size_t size) {
        std::int32_t contentLength = 0;
        std::uint32_t byteCount = 0;
        http::FetchResult result = http::Fetch(base + "/" + name, "\\media.bin", "\\header.txt", &contentLength,
                                               &byteCount, static_cast<std::int32_t>(size), -1);
        // A transfer that reports success but delivers another number of bytes counts as failed.
        return result.code == http::kFetchOk && byteCount == size;
    };
    // Timed with the start of its process, which is small beside 200 MB.
    auto curl = [&] {
        auto process = platform::Process::start("/usr/bin/curl", {"-s", "-o", curlOut.string(), base + "/media.bin"});
        // The size is asked for only after curl has exited with 0, since file_size throws when the
        // file is missing.
        return process && process->wait() == 0 && fs::file_size(curlOut) == bytes;
    };

    // The small fetch must come first: the peak never falls, so after a large fetch its own figure
    // could no longer be read.
    bool ok = fetch("small.bin", bytes / 10);
    long smallPeak = peakMemoryKb();
    double fetchTime = 0, curlTime = 0;
    for (int round = 0; round < rounds && ok; ++round) {
        bool fetchOk = false, curlOk = false;
        double f = seconds([&] { return fetch("media.bin", bytes); }, fetchOk);
        double c = seconds(curl, curlOk);
        std::printf("round %d: fetch %.3f s, curl %.3f s\n", round + 1, f, c);
        fetchTime += f;
        curlTime += c;
        ok = fetchOk && curlOk;
        // Both outputs go, so that each round writes new files instead of replacing old ones.
        fs::remove(folder.path() / "device" / "media.bin");
        fs::remove(curlOut);
    }
    if (!ok) {
        std::fprintf(stderr, "a download failed\n");
        return 1;
    }
    // Total bytes over total time, not the mean of the rounds' rates. MB is 10^6 bytes here: three
    // rounds of 209715200 bytes in 6 s give 104.9 MB/s.
    double fetchRate = static_cast<double>(bytes) * rounds / fetchTime / 1e6;
    double curlRate = static_cast<double>(bytes) * rounds / curlTime / 1e6;
    std::printf("file: %zu MB, %d rounds\n", megabytes, rounds);
    std::printf("fetch: %.1f MB/s\ncurl:  %.1f MB/s\nratio fetch/curl: %.2f\n", fetchRate, curlRate,
                fetchRate / curlRate);
    // curl runs in its own process and does not count here. Two peaks close together mean that the
    // fetch's memory does not grow with the file.
    std::printf("peak memory (VmHWM): %ld kB after a %zu MB fetch, %ld kB after the %zu MB fetches\n", smallPeak,
                megabytes / 10, peakMemoryKb(), megabytes);
    return 0;
}
