/*
 * Searches in three nested steps: result pages name listings, listings name links, and each link
 * that matches the query is probed to see whether it is a file or a further page. CrawlIndexPage
 * and FollowLink call each other, and the level they pass on stops this after one sub-page. The
 * request is shared by reference through all steps, so a row added at any depth counts towards the
 * same maxResults and ends the loops above it.
 */
#include "query/web_index_search.h"

#include "query/addresses.h"
#include "query/links.h"
#include "query/page_scan.h"
#include "query/result_page.h"
#include "query/text_scan.h"
#include "query/work_files.h"

#include "http/fetch.h"
#include "http/web_page.h"
#include "platform/device_fs.h"
#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

#include <optional>

namespace query {
namespace {

constexpr int kMaxResultsPerPage = 51;
constexpr long kPauseAfterResultMs = 7000;
constexpr size_t kLinkLimit = 2028;

// At level 0 a link needs no media extension, because it may be a sub-folder. At level 1 it must
// contain .mp3 or .wma, though not necessarily at its end. The words are matched against the link
// as written in the page, before it is made a full address.
bool Qualifies(const std::string& link, int level, const SearchRequest& request) {
    bool mediaLink = level == 0 || ContainsIgnoringCase(link, ".mp3") || ContainsIgnoringCase(link, ".wma");
    return mediaLink && WordMatch(link, request.text, request.queryType) && link.size() < kLinkLimit;
}

// Probes a qualifying link: a media file is inserted, a page named at level 0
// is crawled one level down. False when the crawl of the page must end.
bool FollowLink(const std::string& link, const std::string& pageAddress, int level, SearchRequest& request) {
    std::string title = LinkTitle(link);
    std::string address = WithQuotesEncoded(FullAddress(link, pageAddress));
    // An address longer than the get worker fetches would stay wanted for ever.
    // On a sub-page a link can only become a row, so it is not even probed; on a
    // listing it may name a sub-folder, which is crawled whatever its length.
    bool storable = address.size() <= store::kMusicIdFetchLimit;
    if (!storable && level > 0)
        return true;
    WorkFiles files(request.dataFolder);
    std::int32_t contentLength = 0;
    std::uint32_t byteCount = 0;
    http::FetchResult probe = http::Fetch(address, files.body(), files.header(), &contentLength, &byteCount, -1, 1);
    // A link that cannot be fetched is skipped, and the crawl goes on with the next one.
    if (probe.code != http::kFetchOk || !platform::fileExists(files.body()))
        return true;
    std::optional<std::string> firstBlock = ReadPage(files.body());
    if (!firstBlock)
        return false;
    // The text is in memory by now, so the pair can go before a nested crawl creates its own
    // files.
    files.remove();
    if (!http::IsWebPage(*firstBlock)) {
        if (!storable)
            return true;
        platform::trace("\n\n%s\n\n", address.c_str());
        int id = -1;
        int existed = 0;
        // The size stored is the content length that the probe reported. A row that already
        // existed is not counted again, so several links to one file raise hits once.
        if (store::InsertMusic(request.queryId, store::kWebFile, request.resolution, address, title, contentLength,
                               " ", request.previewTime, id, existed) &&
            !existed)
            ++request.hits;
    } else if (level == 0) {
        // A page found at level 1 is dropped without a crawl, which bounds the recursion even when
        // listings link back to their parents.
        CrawlIndexPage(address, 1, request);
    }
    return true;
}

// Crawls the listings a result page names; gives the last result link.
std::string HandleResults(std::string_view page, SearchRequest& request) {
    std::string lastLink;
    size_t cursor = 0;
    for (int n = 0; n < kMaxResultsPerPage; ++n) {
        // A block without a link gives no result, which ends the loop below just as the end of the
        // page does.
        std::optional<ResultLink> result = NextResultLink(page, cursor);
        if (result) {
            platform::trace("%d. %s\n%s\n\n", request.hits + 1, result->title.c_str(), result->address.c_str());
            lastLink = result->address;
            CrawlIndexPage(result->address, 0, request);
        }
        // Checked before the pause, so a search that has enough rows ends without waiting once
        // more.
        if (request.hits >= request.maxResults)
            break;
        platform::sleepMs(kPauseAfterResultMs);
        // A result without a title is still crawled above, but it is the last one taken from this
        // page.
        if (!result || !result->titleFound)
            break;
    }
    return lastLink;
}

}  // namespace

void CrawlIndexPage(const std::string& pageAddress, int level, SearchRequest& request) {
    // A fault ends only the crawl of this page: at level 1 the listing above goes on with its next
    // link, at level 0 the search goes on with its next result.
    try {
        WorkFiles files(request.dataFolder);
        if (FetchPage(pageAddress, files).code != http::kFetchOk)
            return;
        // The page is read whole before any link is followed; the probes write to pairs with other
        // numbers.
        std::optional<std::string> page = ReadPage(files.body());
        if (!page)
            return;
        size_t cursor = 0;
        while (request.hits < request.maxResults) {
            std::optional<std::string> link = NextListingLink(*page, cursor);
            if (!link)
                break;
            if (Qualifies(*link, level, request) && !FollowLink(*link, pageAddress, level, request))
                break;
        }
    } catch (const std::exception& e) {
        platform::trace("Crawl of %s ended by a fault: %s\n", pageAddress.c_str(), e.what());
    } catch (...) {
        platform::trace("Crawl of %s ended by a fault\n", pageAddress.c_str());
    }
}

SearchResult WebIndexSearch(SearchRequest& request) {
    // Rows from an earlier pass count, so a query that already has maxResults rows is done without
    // a single request.
    request.hits = store::CountMusicOfQuery(request.queryId);
    if (request.queryId < 0)
        return kSearchFailed;
    std::string previousLink;
    for (int page = 1; request.hits < request.maxResults && page <= kMaxWebIndexPages; ++page) {
        std::string address = GoogleResultsAddress(platform::settings().googleUrl, request.text,
                                                   request.queryType, page);
        platform::trace("Search GoogleVideo : %s\n", address.c_str());
        WorkFiles files(request.dataFolder);
        SearchResult end = kSearchFailed;
        std::optional<std::string> text = FetchResultPage(address, files, end);
        if (!text)
            return end;
        // This refusal arrives as an ordinary page, so it is known by its text and not by the
        // status.
        if (ContainsIgnoringCase(*text, "sending automated queries"))
            return kSearchRefused;
        std::string lastLink = HandleResults(*text, request);
        files.remove();
        // A page that names no listing has nothing after it either.
        if (lastLink.empty())
            return kSearchDone;
        // A page ending in the same link as the one before is taken as a repeat, and the walk
        // stops. On the first page previousLink is empty and lastLink is not, so they cannot
        // match.
        if (LowerAscii(lastLink) == LowerAscii(previousLink))
            return kSearchDone;
        previousLink = std::move(lastLink);
    }
    return kSearchDone;
}

}  // namespace query
