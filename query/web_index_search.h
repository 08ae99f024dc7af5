#pragma once
// The web index search: Google result pages that name directory listings, the
// crawl of each listing (one level of sub-folders), and a probe of every link
// whose text names the query's words.

#include "query/search_request.h"

#include <string>

namespace query {

// A search asks for at most this many result pages.
constexpr int kMaxWebIndexPages = 51;

// Walks the result pages until request.hits reaches request.maxResults, a page
// names no listing or repeats the last one, or the page bound; kSearchFailed on
// a transfer failure or a refusal by the service.
SearchResult WebIndexSearch(SearchRequest& request);

// Crawls one listing page: level 0 for a page named by a result, 1 for a sub-page.
void CrawlIndexPage(const std::string& pageAddress, int level, SearchRequest& request);

}  // namespace query
