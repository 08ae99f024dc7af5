/*
 * Runs one pass of a query against the archive in two stages: a result page gives documents, and
 * each document costs a further request for its item description, from which the preferred files
 * are stored. The hit count in the request is shared by both stages and is set from the store
 * before the first request, so a repeated search goes on from what is already recorded. Faults are
 * graded by reach: an unreadable page ends the pass, an unreadable item is traced and passed over,
 * and a refused item request ends the pass with a result of its own.
 */
#include "query/archive_search.h"

#include "query/addresses.h"
#include "query/archive_answers.h"
#include "query/links.h"
#include "query/web_file.h"

#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

#include <optional>

namespace query {
namespace {

// One pass of one search: the service, the budget of item descriptions, the request.
class ArchivePass {
public:
    // The base address is copied, so one value builds the requests, picks the scheme and judges
    // the item servers for the whole pass.
    ArchivePass(SearchRequest& request, ServiceState& archive)
        : request_(request), base_(platform::settings().archiveUrl),
          service_(request.dataFolder, archive, kArchivePauseMs) {}

    SearchResult run();

private:
    // How an item ends, as run() needs to know it. A skipped item is kGoOn as well; kRefused turns
    // into kSearchRefused and kOver into kSearchDone.
    enum class Next { kGoOn, kRefused, kOver };
    Next searchItem(const ArchiveDoc& doc);
    void insertFiles(const ArchiveDoc& doc, const ArchiveItem& item);

    SearchRequest& request_;
    std::string base_;
    ServiceClient service_;
    // Item descriptions asked for over all pages, failed ones included. Two pages of 20 rows name
    // at most 40 documents, which is exactly the budget, so raising the pages or rows alone makes
    // this count the limit.
    int items_ = 0;
};

SearchResult ArchivePass::run() {
    for (int page = 1; request_.hits < request_.maxResults && page <= kArchivePages; ++page) {
        std::string address = ArchiveSearchAddress(base_, request_.text, request_.queryType, page, kArchiveRows);
        platform::trace("Search Archive : %s\n", address.c_str());
        Reply reply = service_.get(address);
        // Asking again would fail the same way and hold up every later query.
        if (reply.kind == Reply::kTooLong)
            return kSearchDone;
        // Out of time after the first page: the pass has run its course.
        if (reply.kind == Reply::kNotAsked && page > 1)
            return kSearchDone;
        // A first page that was not even asked for ends here too, because the check above lets
        // only later pages count as done.
        if (reply.kind != Reply::kText)
            return EndWithout(reply);
        std::string error;
        // The row count asked for is also the cap on what is read, so an oversized answer cannot
        // add documents.
        std::optional<std::vector<ArchiveDoc>> docs = ReadSearchAnswer(reply.text, kArchiveRows, error);
        if (!docs) {
            platform::trace("Archive search answer refused: %s\n", error.c_str());
            return kSearchFailed;
        }
        // Documents without a usable identifier are already gone, so a page made up of those alone
        // ends the pass as well.
        if (docs->empty())
            return kSearchDone;
        for (const ArchiveDoc& doc : *docs) {
            // Tested before each item because a single item can store several files, and another
            // description would cost a request for nothing.
            if (request_.hits >= request_.maxResults || items_ >= kArchiveItems)
                return kSearchDone;
            switch (searchItem(doc)) {
            case Next::kGoOn: break;
            case Next::kRefused: return kSearchRefused;
            case Next::kOver: return kSearchDone;
            }
        }
    }
    return kSearchDone;
}

ArchivePass::Next ArchivePass::searchItem(const ArchiveDoc& doc) {
    std::string address = ArchiveMetadataAddress(base_, doc.identifier);
    platform::trace("Archive item : %s\n", address.c_str());
    // Counted before the request, so an item that fails still uses up its share of the budget.
    ++items_;
    Reply reply = service_.get(address);
    // Its results are owed to the search: the archive searches it again later.
    if (reply.kind == Reply::kRefused || reply.kind == Reply::kCoolingDown)
        return Next::kRefused;
    if (reply.kind == Reply::kNotAsked)
        return Next::kOver;
    if (reply.kind != Reply::kText) {
        platform::trace("Archive item %s skipped: no answer\n", doc.identifier.c_str());
        return Next::kGoOn;
    }
    std::string error;
    std::optional<ArchiveItem> item = ReadItemAnswer(reply.text, error);
    // The order matters: the item must exist before its fields are read, and the server is judged
    // only when there are files, since an item unknown to the service has neither and is no reason
    // for a trace about its server.
    if (!item)
        platform::trace("Archive item %s skipped: %s\n", doc.identifier.c_str(), error.c_str());
    else if (item->restricted)
        platform::trace("Archive item %s skipped: restricted\n", doc.identifier.c_str());
    else if (!item->files.empty() && !IsOnServiceDomain(item->server, base_))
        platform::trace("Archive item %s skipped: server %s is not the archive's\n", doc.identifier.c_str(),
                        item->server.c_str());
    else
        insertFiles(doc, *item);
    return Next::kGoOn;
}

void ArchivePass::insertFiles(const ArchiveDoc& doc, const ArchiveItem& item) {
    // Files are fetched later with the scheme the service is reached with.
    std::string scheme = base_.starts_with("https://") ? "https" : "http";
    // The reference binds to one of two strings owned by the caller, so nothing is copied and it
    // holds for the whole call.
    const std::string& creator = item.creator.empty() ? doc.creator : item.creator;
    // A match on the document's title admits all preferred files of the item; otherwise each file
    // has to match by its own name and title.
    bool itemMatches = WordMatch(doc.title, request_.text, request_.queryType);
    for (const ArchiveFile& file : PreferredFiles(item)) {
        if (request_.hits >= request_.maxResults)
            break;
        if (itemMatches || WordMatch(file.name + " " + file.title, request_.text, request_.queryType))
            InsertWebFile(request_, ArchiveFileAddress(scheme, item, file), ArchiveFileTitle(file, creator), file.size,
                          base_);
    }
}

}  // namespace

// The checks here come before a pass is built, so a query without an id or without words sends no
// request.
SearchResult ArchiveSearch(SearchRequest& request, ServiceState& archive) {
    request.hits = store::CountMusicOfQuery(request.queryId);
    if (request.queryId < 0)
        return kSearchFailed;
    // Without words there is nothing to ask the service for.
    if (ArchiveQuery(request.text, request.queryType).empty())
        return kSearchDone;
    return ArchivePass(request, archive).run();
}

}  // namespace query
