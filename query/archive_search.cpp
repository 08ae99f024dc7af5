#include "query/archive_search.h"

#include "query/addresses.h"
#include "query/archive_answers.h"
#include "query/links.h"
#include "query/text_scan.h"
#include "query/work_files.h"

#include "http/fetch.h"
#include "http/url.h"
#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

#include <optional>

namespace query {
namespace {

constexpr long kPauseBetweenRequestsMs = 7000;

// How one request to the service went.
struct Reply {
    enum Kind { kText, kFailed, kRefused, kTooLong } kind = kFailed;
    std::string text;
};

// The one way this search talks to the service: one request at a time, the
// pause between two of them, and a User-Agent that names this program.
class ArchiveService {
public:
    explicit ArchiveService(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
        options_.userAgent = "TunescoutQuery/" TUNESCOUT_VERSION;
    }

    Reply get(const std::string& address) {
        if (asked_)
            platform::sleepMs(kPauseBetweenRequestsMs);
        asked_ = true;
        WorkFiles files(dataFolder_);
        http::FetchResult result = FetchPage(address, files, options_);
        if (result.code == http::kFetchBadUrl)
            return {Reply::kTooLong, {}};
        if (result.code != http::kFetchOk)
            return {Reply::kFailed, {}};
        if (int status = result.httpStatus; status < 200 || status > 299) {
            platform::trace("Archive answer %d to %s\n", status, address.c_str());
            // The service's way of saying "not now": asking on would only make it worse.
            return {status == 429 || status == 503 ? Reply::kRefused : Reply::kFailed, {}};
        }
        std::optional<std::string> text = ReadPage(files.body());
        if (!text)
            return {Reply::kFailed, {}};
        return {Reply::kText, std::move(*text)};
    }

private:
    std::string dataFolder_;
    http::FetchOptions options_;
    bool asked_ = false;
};

// "creator - title": the file's own, else the item's; without any title the
// words of the file's name.
std::string FileTitle(const ArchiveDoc& doc, const ArchiveFile& file) {
    const std::string& creator = file.creator.empty() ? doc.creator : file.creator;
    std::string title = !file.title.empty() ? file.title : !doc.title.empty() ? doc.title : LinkTitle(file.name);
    return creator.empty() ? title : creator + " - " + title;
}

void InsertFile(const std::string& address, const ArchiveDoc& doc, const ArchiveFile& file, SearchRequest& request) {
    // Stored whole, an address the get worker does not fetch would stay wanted for ever.
    if (address.size() > store::kMusicIdFetchLimit || http::CheckUrl(address).error != 0) {
        platform::trace("Archive file %s skipped: address not usable\n", address.c_str());
        return;
    }
    platform::trace("\n\n%s\n\n", address.c_str());
    int id = -1;
    int existed = 0;
    if (store::InsertMusic(request.queryId, store::kWebFile, request.resolution, address, FileTitle(doc, file),
                           file.size, " ", request.previewTime, id, existed) &&
        !existed)
        ++request.hits;
}

// Inserts the item's audio files that match the words. False when the service
// refused the request, which ends the search.
bool SearchItem(const ArchiveDoc& doc, ArchiveService& service, SearchRequest& request) {
    const std::string& base = platform::settings().archiveUrl;
    std::string address = ArchiveMetadataAddress(base, doc.identifier);
    platform::trace("Archive item : %s\n", address.c_str());
    Reply reply = service.get(address);
    if (reply.kind == Reply::kRefused)
        return false;
    if (reply.kind != Reply::kText) {
        platform::trace("Archive item %s skipped: no answer\n", doc.identifier.c_str());
        return true;
    }
    std::string error;
    std::optional<ArchiveItem> item = ReadItemAnswer(reply.text, error);
    if (!item) {
        platform::trace("Archive item %s skipped: %s\n", doc.identifier.c_str(), error.c_str());
        return true;
    }
    // Files are fetched later with the scheme the service is reached with.
    std::string scheme = base.starts_with("https://") ? "https" : "http";
    bool itemMatches = WordMatch(doc.title, request.text, request.queryType);
    for (const ArchiveFile& file : PreferredFiles(*item)) {
        if (request.hits >= request.maxResults)
            break;
        if (itemMatches || WordMatch(file.name + " " + file.title, request.text, request.queryType))
            InsertFile(ArchiveFileAddress(scheme, *item, file), doc, file, request);
    }
    return true;
}

}  // namespace

SearchResult ArchiveSearch(SearchRequest& request) {
    request.hits = store::CountMusicOfQuery(request.queryId);
    if (request.queryId < 0)
        return kSearchFailed;
    // Without words there is nothing to ask the service for.
    if (ArchiveQuery(request.text, request.queryType).empty())
        return kSearchDone;
    ArchiveService service(request.dataFolder);
    for (int page = 1; request.hits < request.maxResults && page <= kMaxArchivePages; ++page) {
        std::string address =
            ArchiveSearchAddress(platform::settings().archiveUrl, request.text, request.queryType, page);
        platform::trace("Search Archive : %s\n", address.c_str());
        Reply reply = service.get(address);
        // Asking again would fail the same way and hold up every later query.
        if (reply.kind == Reply::kTooLong)
            return kSearchDone;
        if (reply.kind != Reply::kText)
            return kSearchFailed;
        std::string error;
        std::optional<std::vector<ArchiveDoc>> docs = ReadSearchAnswer(reply.text, error);
        if (!docs) {
            platform::trace("Archive search answer refused: %s\n", error.c_str());
            return kSearchFailed;
        }
        if (docs->empty())
            return kSearchDone;
        for (const ArchiveDoc& doc : *docs) {
            if (request.hits >= request.maxResults)
                break;
            if (!SearchItem(doc, service, request))
                return kSearchFailed;
        }
    }
    return kSearchDone;
}

}  // namespace query
