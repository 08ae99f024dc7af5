/*
 * Carries a query through Openverse page by page and stores the results of each readable answer.
 * An answer already holds the direct file addresses, so no request per result is needed. The hit
 * count starts from the store and bounds both the paging and the storing.
 */
#include "query/openverse_search.h"

#include "query/addresses.h"
#include "query/links.h"
#include "query/openverse_answers.h"
#include "query/web_file.h"

#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

namespace query {

SearchResult OpenverseSearch(SearchRequest& request, ServiceState& openverse) {
    request.hits = store::CountMusicOfQuery(request.queryId);
    if (request.queryId < 0)
        return kSearchFailed;
    if (OpenverseQuery(request.text, request.queryType).empty())
        return kSearchDone;
    const std::string& base = platform::settings().openverseUrl;
    ServiceClient service(request.dataFolder, openverse, kOpenversePauseMs);
    for (int page = 1; request.hits < request.maxResults && page <= kOpenversePages; ++page) {
        std::string address = OpenverseSearchAddress(base, request.text, request.queryType, page);
        platform::trace("Search Openverse : %s\n", address.c_str());
        Reply reply = service.get(address);
        // Results of earlier pages are already handed over, so running out of time later still
        // counts as done; on the first page it goes on to EndWithout.
        if (reply.kind == Reply::kTooLong || (reply.kind == Reply::kNotAsked && page > 1))
            return kSearchDone;
        if (reply.kind != Reply::kText)
            return EndWithout(reply);
        std::string error;
        // The page size caps the entries read and also decides whether a short page was the last.
        std::optional<OpenverseAnswer> answer = ReadOpenverseAnswer(reply.text, kOpenversePageSize, error);
        if (!answer) {
            platform::trace("Openverse answer refused: %s\n", error.c_str());
            return kSearchFailed;
        }
        for (const OpenverseResult& result : answer->results) {
            if (request.hits >= request.maxResults)
                break;
            // The type names the copy of a file whose address has no extension (Jamendo's downloads).
            InsertWebFile(request, WithQuotesEncoded(result.url), result.title, result.size, base, result.type);
        }
        // Tested only after the loop above, so the last page's own results are still stored.
        if (answer->last)
            break;
    }
    return kSearchDone;
}

}  // namespace query
