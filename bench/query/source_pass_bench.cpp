// Figures of one search pass at the sources that answer today, at time scale
// 1 against the fake web service, printed:
//  - the archive and Openverse, each for MaxResults 10 and 100: requests and
//    wall time of one pass, and one request of each kind as it was sent;
//  - the archive when every item gives one file (the pass spends its budget);
//  - each service when it never answers (the pass ends at its deadline);
//  - the time from saving a search to its first preview file, with
//    TunescoutQuery and TunescoutGet running and the sources answering at once.
// Goals: a pass of any one source within 90 s; first preview within 10 s.
// Usage: source_pass_bench

#include "query/archive_search.h"
#include "query/openverse_search.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "store/store.h"
#include "fake_web.h"
#include "temp_device.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The archive: two pages of 20 items titled title for the words (words "a b"
// give the key "(a AND b)"), each item with tracks recordings in FLAC with
// their MP3 and Ogg derivatives, or with one MP3 only.
void writeArchive(const testsupport::FakeWeb& web, const std::string& key, const std::string& title, int tracks) {
    std::string prefix;
    for (char c : key)
        if (std::isalnum(static_cast<unsigned char>(c)))
            prefix += c;
    for (int page = 1; page <= 2; ++page) {
        std::string docs;
        for (int n = 0; n < 20; ++n) {
            std::string id = prefix + std::to_string(page) + "-" + std::to_string(n);
            docs += id + "\t" + title + "\tThe Band\n";
            std::string files;
            for (int t = 1; t <= tracks; ++t) {
                std::string name = "d1t" + std::to_string(100 + t).substr(1);
                std::string song = "\tSong " + std::to_string(t) + "\t\t";
                files += name + ".flac\toriginal" + song + "Flac\n";
                files += name + "_vbr.mp3\tderivative" + song + "VBR MP3\t" + name + ".flac\n";
                files += name + ".ogg\tderivative" + song + "Ogg Vorbis\t" + name + ".flac\n";
            }
            if (tracks == 0)
                files = "single.mp3\toriginal\tOne Song\t\tVBR MP3\n";
            web.write("archive/metadata/" + id + ".tsv", files);
        }
        web.write("archive/search/" + key + "/" + std::to_string(page) + ".tsv", docs);
    }
}

// Openverse: five full pages of results for the words.
void writeOpenverse(const testsupport::FakeWeb& web, const std::string& words) {
    for (int page = 1; page <= 5; ++page) {
        std::string results;
        for (int n = 0; n < 20; ++n)
            results += "/open/" + std::to_string(page) + "-" + std::to_string(n) + ".mp3\tSong " +
                       std::to_string(n) + "\tA Netlabel\tmp3\t4000000\n";
        web.write("openverse/search/" + words + "/" + std::to_string(page) + ".tsv", results);
    }
}

struct PassFigures {
    query::SearchResult result;
    int hits;
    int requests;
    double seconds;
    std::string example;  // the first request of the pass
};

template <typename Search>
PassFigures runPass(testsupport::FakeWeb& web, Search search, const std::string& text, int maxResults) {
    int id = -1;
    store::SaveQuery(text, store::kAllWords, store::kLinks, maxResults, 0, id);
    query::SearchRequest request{kDataFolder, id, text, store::kAllWords, store::kLinks, maxResults, 0, 0};
    web.resetCounts();
    auto start = Clock::now();
    query::SearchResult result = search(request);
    double seconds = secondsSince(start);
    store::SetQueryProcessed(id, 1);  // the workers started below leave it alone
    PassFigures figures{result, request.hits, 0, seconds, {}};
    for (const auto& [address, count] : web.requests())
        figures.requests += count;
    return figures;
}

void print(const char* source, const char* what, const PassFigures& f) {
    std::printf("  %-9s %-34s %3d requests %6.1f s  %3d items  %s\n", source, what, f.requests, f.seconds, f.hits,
                f.result == query::kSearchDone ? "done" : "failed");
}

bool waitUntil(const std::function<bool()>& done, double seconds, int stepMs = 50) {
    auto start = Clock::now();
    while (secondsSince(start) < seconds) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
    }
    return false;
}

// Whether the query worker has written the query's outcome.
bool processed(int id) {
    store::LoadQueryList(1);
    store::QueryList& list = store::TheQueryList();
    std::lock_guard lock(list.lock);
    return std::none_of(list.slots.begin(), list.slots.end(), [id](auto& r) { return !r.text.empty() && r.id == id; });
}

size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    size_t n = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

}  // namespace

int main() {
    testsupport::TempDevice device;
    testsupport::FakeWeb web;
    writeArchive(web, "(blue AND moon)", "Blue Moon Live", 12);
    writeArchive(web, "(blue AND sky)", "Blue Sky Live", 12);
    writeArchive(web, "(one AND file)", "One File", 0);
    writeArchive(web, "(nothing AND matches)", "Live at the Hall", 12);
    web.write("archive/search/(never AND answers)/1.hang", "");
    writeOpenverse(web, "open moon");
    writeOpenverse(web, "open sky");
    web.write("openverse/search/never answers/1.hang", "");
    platform::Settings settings = platform::settings();
    settings.archiveUrl = web.base();
    settings.openverseUrl = web.base();
    settings.timeScale = 1;
    platform::setSettings(settings);
    store::PrepareStore(1);

    std::printf("one search pass at time scale 1 (goal: within 90 s)\n");
    struct Case {
        const char* source;
        const char* what;
        const char* text;
        int maxResults;
    } cases[] = {
        {"archive", "MaxResults 10", "blue moon", 10},
        {"archive", "MaxResults 100", "blue sky", 100},
        {"archive", "MaxResults 100, one file an item", "one file", 100},
        {"archive", "MaxResults 100, no file matches", "nothing matches", 100},
        {"archive", "a service that never answers", "never answers", 100},
        {"openverse", "MaxResults 10", "open moon", 10},
        {"openverse", "MaxResults 100", "open sky", 100},
        {"openverse", "a service that never answers", "never answers", 100},
    };
    std::string archiveExamples, openverseExamples;
    for (const Case& c : cases) {
        // A fresh state: no cool-down carried from one case to the next.
        query::ServiceState state{c.source};
        bool archive = std::string(c.source) == "archive";
        auto search = [&](query::SearchRequest& r) {
            return archive ? query::ArchiveSearch(r, state) : query::OpenverseSearch(r, state);
        };
        print(c.source, c.what, runPass(web, search, c.text, c.maxResults));
        if (std::string(c.what) == "MaxResults 10")
            for (const auto& [address, count] : web.requests())
                (archive ? archiveExamples : openverseExamples) += "    " + address + "\n";
    }
    std::printf("requests as sent, MaxResults 10:\n  archive\n%s  openverse\n%s", archiveExamples.c_str(),
                openverseExamples.c_str());

    // The first preview: both workers running, a search saved, its first copy
    // filed. Once the web index search finds a listing at once; once only the
    // archive answers, behind the web index search's specified pause of 7 s
    // after its (empty) result page.
    web.write("google/search/first+listing/1.txt", "@BASE@/fp/\n");
    web.write("files/fp/First Listing.mp3", "ID3" + std::string(400'000, 'x'));
    web.write("archive/search/(first AND archive)/1.tsv", "fa\tFirst Archive\tThe Band\n");
    web.write("archive/metadata/fa.tsv", "first archive.mp3\toriginal\tFirst\t\tVBR MP3\n");
    web.write("files/items/fa/first archive.mp3", "ID3" + std::string(400'000, 'x'));
    setenv("TUNESCOUT_DEVICE_ROOT", device.root().c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_TIME_SCALE", "1", 1);
    for (const char* name : {"TUNESCOUT_YOUTUBE_URL", "TUNESCOUT_GOOGLE_URL", "TUNESCOUT_ARCHIVE_URL"})
        setenv(name, web.base().c_str(), 1);
    setenv("TUNESCOUT_OPENVERSE_URL", "", 1);
    setenv("TUNESCOUT_MUSIC_DIR", "", 1);
    std::optional<platform::Process> queryWorker =
        platform::Process::start(testsupport::buildDir() + "/query/TunescoutQuery", {kDataFolder});
    std::optional<platform::Process> getWorker =
        platform::Process::start(testsupport::buildDir() + "/get/TunescoutGet", {kDataFolder});
    fs::path previews = fs::path(device.host("\\Program Files\\Tunescout")) / "Preview";
    // Both workers are up and idle before a search is saved, as when the program has run a while.
    std::this_thread::sleep_for(std::chrono::seconds(8));
    bool filed = queryWorker && getWorker;
    std::printf("first preview file after saving a search (goal: within 10 s when a source answers at once):\n");
    for (const char* words : {"first listing", "first archive"}) {
        size_t before = filesIn(previews);
        int id = -1;
        store::SaveQuery(words, store::kAllWords, store::kPreview, 10, 10, id);
        auto saved = Clock::now();
        bool found = filed && waitUntil([&] { return filesIn(previews) > before; }, 120);
        std::printf("  %-14s %s %.1f s\n", words, found ? "filed" : "NOT filed", secondsSince(saved));
        filed = filed && found;
        // The next search is saved once the worker is idle again.
        waitUntil([&] { return processed(id); }, 300, 2000);
    }
    return filed ? 0 : 1;
}
