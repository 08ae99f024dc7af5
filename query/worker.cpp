#include "query/worker.h"

#include "query/archive_search.h"
#include "query/openverse_search.h"
#include "query/search_request.h"
#include "query/web_index_search.h"
#include "query/youtube_search.h"

#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "platform/worker.h"
#include "store/store.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace query {
namespace {

bool AnyPending(store::QueryList& list) {
    std::lock_guard lock(list.lock);
    for (const store::QueryRecord& record : list.slots)
        if (!record.text.empty() && record.processed == 0)
            return true;
    return false;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A pending record copied out of the list: its slot, the request, and whether
// only the sources that owe the search a pass search it.
struct Pending {
    int slot = 0;
    SearchRequest request;
    bool owedPassOnly = false;
};

// The first pending record of the list.
std::optional<Pending> TakePending(store::QueryList& list, const std::string& dataFolder) {
    std::lock_guard lock(list.lock);
    for (int slot = 0; slot < store::kQueryListSize; ++slot) {
        const store::QueryRecord& record = list.slots[static_cast<size_t>(slot)];
        if (record.text.empty() || record.processed != 0)
            continue;
        SearchRequest request;
        request.dataFolder = dataFolder;
        request.queryId = record.id;
        request.text = record.text;
        request.queryType = record.queryType;
        request.resolution = record.resolution;
        request.maxResults = record.maxResults;
        request.previewTime = record.previewTime;
        return Pending{slot, request, record.owedPassOnly};
    }
    return std::nullopt;
}

// A search that faults ends as a failed search.
template <typename Search>
SearchResult Guarded(Search search, SearchRequest& request) {
    try {
        return search(request);
    } catch (const std::exception& e) {
        platform::trace("Search ended by a fault: %s\n", e.what());
    } catch (...) {
        platform::trace("Search ended by a fault\n");
    }
    return kSearchFailed;
}

// One source as the search thread asks it.
struct SourceTurn {
    store::Source source;
    bool off;                                          // its setting is empty
    std::function<SearchResult(SearchRequest&)> search;
    const CoolDown* coolDown;                          // nullptr: the source keeps none
};

store::SourceState StateAfter(SearchResult result) {
    switch (result) {
    case kSearchDone: return store::SourceState::Found;  // the store tells found from nothing found
    case kSearchRefused: return store::SourceState::Refused;
    case kSearchCoolingDown: return store::SourceState::CoolingDown;
    case kSearchFailed: break;
    }
    return store::SourceState::NoAnswer;
}

// The source owes the search a pass, and its time has come.
bool PassDue(const std::vector<store::SourceOutcome>& outcomes, store::Source source, std::int64_t nowMs) {
    for (const store::SourceOutcome& o : outcomes)
        if (o.source == source)
            return store::OwesPass(o.state) && o.retryAtMs <= nowMs;
    return false;
}

// Asks one source and records how it ended; true when it searched.
bool TakeTurn(const SourceTurn& turn, SearchRequest& request) {
    int id = request.queryId;
    if (turn.off) {
        store::RecordSourceOutcome(id, turn.source, store::SourceState::Off, 0, NowMs(), 0, 0);
        return false;
    }
    int hitsBefore = request.hits;
    SearchResult result = Guarded(turn.search, request);
    store::SourceState state = StateAfter(result);
    std::int64_t now = NowMs();
    std::int64_t coolDownEnd = turn.coolDown ? now + turn.coolDown->msLeft() : 0;
    store::RecordSourceOutcome(id, turn.source, state, request.hits - hitsBefore, now, coolDownEnd,
                               platform::settings().timeScale);
    return result == kSearchDone;
}

// A thread body that faults ends its thread; nothing starts it again.
template <typename Body>
void RunGuarded(const char* name, Body body) {
    try {
        body();
    } catch (const std::exception& e) {
        platform::trace("%s thread ended by a fault: %s\n", name, e.what());
    } catch (...) {
        platform::trace("%s thread ended by a fault\n", name);
    }
}

}  // namespace

bool LoadWhenIdle() {
    if (AnyPending(store::TheQueryList()))
        return false;
    store::LoadQueryListDue(NowMs());
    return true;
}

bool SearchNextQuery(const std::string& dataFolder, Services& services) {
    store::QueryList& list = store::TheQueryList();
    std::optional<Pending> pending = TakePending(list, dataFolder);
    if (!pending)
        return false;
    auto& [slot, request, owedPassOnly] = *pending;
    const platform::Settings& settings = platform::settings();
    const SourceTurn turns[] = {
        {store::Source::WebIndex, settings.googleUrl.empty(), WebIndexSearch, nullptr},
        {store::Source::Archive, settings.archiveUrl.empty(),
         [&](SearchRequest& r) { return ArchiveSearch(r, services.archive); }, &services.archive.coolDown},
        {store::Source::Openverse, settings.openverseUrl.empty(),
         [&](SearchRequest& r) { return OpenverseSearch(r, services.openverse); }, &services.openverse.coolDown},
        {store::Source::VideoSite, settings.youtubeUrl.empty(), YouTubeSearch, nullptr},
    };
    // A search processed before is searched by the sources that owe it a pass
    // and no other: those that searched it keep what they found.
    std::vector<store::SourceOutcome> before;
    if (owedPassOnly)
        before = store::SourceOutcomesOfQuery(request.queryId);
    request.hits = std::max(store::CountMusicOfQuery(request.queryId), 0);
    bool searched = owedPassOnly;
    for (const SourceTurn& turn : turns) {
        if (owedPassOnly && !PassDue(before, turn.source, NowMs()))
            continue;
        // Each source only while the search has fewer items than it wants.
        if (request.hits >= request.maxResults) {
            store::ForgiveSourcePass(request.queryId, turn.source);
            continue;
        }
        searched = TakeTurn(turn, request) || searched;
    }
    int processed = searched || request.hits >= request.maxResults ? 1 : 0;
    // The row first: once the record is done the loader may reload the list,
    // and a row still unprocessed then would be searched again.
    store::SetQueryResult(request.queryId, processed, request.maxResults, request.hits, request.resolution,
                          request.previewTime);
    std::lock_guard lock(list.lock);
    store::QueryRecord& record = list.slots[static_cast<size_t>(slot)];
    record.processed = processed;
    record.hits = request.hits;
    return true;
}

void LoaderThread() {
    RunGuarded("Loader", [] {
        for (;;)
            platform::sleepMs(LoadWhenIdle() ? 3000 : 1000);
    });
}

void SearchThread(const std::string& dataFolder) {
    RunGuarded("Search", [&] {
        Services services;
        for (;;) {
            SearchNextQuery(dataFolder, services);
            platform::sleepMs(1000);
        }
    });
}

void RunWorker(const std::string& dataFolder) {
    store::CreateFolderChain(dataFolder);
    store::PrepareStore(1);
    platform::startThread([dataFolder] { SearchThread(dataFolder); });
    platform::startThread(LoaderThread);
    platform::idleForever();
}

}  // namespace query
