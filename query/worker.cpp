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

#include <exception>
#include <optional>

namespace query {
namespace {

bool AnyPending(store::QueryList& list) {
    std::lock_guard lock(list.lock);
    for (const store::QueryRecord& record : list.slots)
        if (!record.text.empty() && record.processed == 0)
            return true;
    return false;
}

// The first pending record, copied out of the list, with its slot.
std::optional<std::pair<int, SearchRequest>> TakePending(store::QueryList& list, const std::string& dataFolder) {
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
        return std::pair{slot, request};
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
    store::LoadQueryList(1);
    return true;
}

bool SearchNextQuery(const std::string& dataFolder, Services& services) {
    store::QueryList& list = store::TheQueryList();
    std::optional<std::pair<int, SearchRequest>> pending = TakePending(list, dataFolder);
    if (!pending)
        return false;
    auto& [slot, request] = *pending;
    SearchResult web = Guarded(WebIndexSearch, request);
    SearchResult archive = kSearchFailed;
    if (!platform::settings().archiveUrl.empty() && request.hits < request.maxResults)
        archive = Guarded([&](SearchRequest& r) { return ArchiveSearch(r, services.archive); }, request);
    SearchResult openverse = kSearchFailed;
    if (!platform::settings().openverseUrl.empty() && request.hits < request.maxResults)
        openverse = Guarded([&](SearchRequest& r) { return OpenverseSearch(r, services.openverse); }, request);
    SearchResult youtube = kSearchFailed;
    if (request.hits < request.maxResults)
        youtube = Guarded(YouTubeSearch, request);
    int processed =
        web == kSearchDone || archive == kSearchDone || openverse == kSearchDone || youtube == kSearchDone ? 1 : 0;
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
