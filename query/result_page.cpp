#include "query/result_page.h"

#include "query/text_scan.h"

namespace query {

std::optional<std::string> FetchResultPage(const std::string& address, const WorkFiles& files, SearchResult& end) {
    int code = FetchPage(address, files).code;
    // Asking again would fail the same way and hold up every later query.
    end = code == http::kFetchBadUrl ? kSearchDone : kSearchFailed;
    if (code != http::kFetchOk)
        return std::nullopt;
    return ReadPage(files.body());
}

}  // namespace query
