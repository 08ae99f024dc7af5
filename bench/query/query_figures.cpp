// Figures of the query worker, printed:
//  - a listing of 1,000 matching links crawled with pauses at 0: transfers
//    counted at the server and the wall time;
//  - an idle worker's CPU use over a minute (real pauses).
// Usage: query_figures [idle seconds, default 60]

#include "platform/process.h"
#include "platform/settings.h"
#include "store/store.h"
#include "cpu_time.h"
#include "fake_web.h"
#include "temp_device.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Sets the number of files served, the row count waited for and the divisor of the time per link.
constexpr int kLinks = 1000;
constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

// Checks every 20 ms and returns at the first success, so a time taken afterwards can be about 20
// ms too long. Once the limit has passed, done is not asked again.
bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::optional<platform::Process> startWorker(const char* timeScale) {
    // Set before the start, because a running worker does not see later changes to this process's
    // environment.
    setenv("TUNESCOUT_TIME_SCALE", timeScale, 1);
    return platform::Process::start(testsupport::buildDir() + "/query/TunescoutQuery", {kDataFolder});
}

}  // namespace

int main(int argc, char** argv) {
    int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    // atoi gives 0 for text that is no number, so "abc" ends here just as "0" does. The value is
    // also a divisor at the end.
    if (idleSeconds <= 0) {
        std::fprintf(stderr, "usage: query_figures [idle seconds > 0]\n");
        return 2;
    }
    testsupport::TempDevice device;
    testsupport::FakeWeb web;
    setenv("TUNESCOUT_DEVICE_ROOT", device.root().c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_YOUTUBE_URL", web.base().c_str(), 1);
    setenv("TUNESCOUT_GOOGLE_URL", web.base().c_str(), 1);
    setenv("TUNESCOUT_ARCHIVE_URL", "", 1);  // the figures are those of the two other searches
    setenv("TUNESCOUT_OPENVERSE_URL", "", 1);

    for (int n = 0; n < kLinks; ++n) {
        char name[64];
        // Four digits give 1000 distinct names, from 0000 to 0999, each with both search words in
        // it.
        std::snprintf(name, sizeof name, "Blue Moon %04d.mp3", n);
        web.write(std::string("files/big/") + name, "ID3" + std::string(2000, 'x'));
    }
    // The single result page leads to the folder that holds all the files.
    web.write("google/search/blue+moon/1.txt", "@BASE@/big/\n");

    store::PrepareStore(1);
    int id = -1;
    // The limit of 5000 lies well above kLinks, so it does not end the crawl early.
    store::SaveQuery("blue moon", store::kAllWords, store::kLinks, 5000, 0, id);
    // From here on the counts belong to the worker's pass alone.
    web.resetCounts();
    auto start = Clock::now();
    std::optional<platform::Process> worker = startWorker("0");
    bool done = worker && waitUntil([&] { return store::CountMusicOfQuery(id) >= kLinks; }, std::chrono::seconds(600));
    // Taken before the wait for the YouTube request, which is therefore not part of the figure.
    double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // The pass ends with the YouTube search's one empty result page.
    waitUntil([&] { return web.requestsStartingWith("/results?") > 0; }, std::chrono::seconds(10));
    int probes = 0, total = 0;
    // Every request adds to total; those for .mp3 addresses are also probes, while the listing's
    // address ends in a slash.
    for (const auto& [address, count] : web.requests()) {
        total += count;
        if (address.ends_with(".mp3"))
            probes += count;
    }
    std::printf("listing of %d matching links, pauses at 0: %s\n", kLinks, done ? "crawled" : "NOT finished");
    std::printf("  rows inserted:            %d\n", store::CountMusicOfQuery(id));
    std::printf("  probe transfers (.mp3):   %d\n", probes);
    std::printf("  transfers of the pass:    %d (2 result pages, the listing, the probes, 1 YouTube page)\n", total);
    std::printf("  wall time to all rows:    %.2f s (%.2f ms per link)\n", wall, wall * 1000 / kLinks);
    // The crawling worker is let go before the next one starts on the same store.
    worker.reset();

    worker = startWorker("1");
    // Two seconds let the start-up work pass, so that it stays out of the idle figure.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    double before = testsupport::cpuSeconds(worker->pid());
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    // The difference of two readings: 0.030 s used over 60 s prints as 0.0500 %.
    double used = testsupport::cpuSeconds(worker->pid()) - before;
    std::printf("idle worker over %d s (real pauses): %.3f s CPU (%.4f %%)\n", idleSeconds, used,
                100.0 * used / idleSeconds);
    worker.reset();
    // Only the crawl decides the exit code; the idle figure is printed without a limit.
    return done ? 0 : 1;
}
