#include "query/result_page.h"

#include "query/text_scan.h"

namespace query {

std::optional<std::string> FetchResultPage(const std::string& address, const WorkFiles& files, SearchResult& end) {
    http::FetchResult result = FetchPage(address, files);
    // Asking again would fail the same way and hold up every later query.
    end = result.code == http::kFetchBadUrl ? kSearchDone : kSearchFailed;
    if (result.code != http::kFetchOk)
        return std::nullopt;
    if (result.httpStatus == 429 || result.httpStatus == 503) {
        end = kSearchRefused;
        return std::nullopt;
    }
    return ReadPage(files.body());
}

}  // namespace query
