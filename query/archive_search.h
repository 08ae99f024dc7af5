#pragma once
// The archive search: the music collections of the Internet Archive, through
// its documented search and item description answers. Each recording found
// becomes a web file, fetched later straight from the item's server.

#include "query/search_request.h"
#include "query/service_client.h"

namespace query {

// One pass asks for at most this many result pages of kArchiveRows documents
// and this many item descriptions.
constexpr int kArchivePages = 2;
constexpr int kArchiveRows = 20;
constexpr int kArchiveItems = 40;
// Between two requests to the archive.
constexpr long kArchivePauseMs = 2000;

// Walks the result pages and each item they name until request.hits reaches
// request.maxResults, a page names no item, the pass's budget is spent or its
// time is up. kSearchFailed when the service cools down, when a page cannot
// be had or read, or when the service asks to be left alone (429, 503, which
// starts a cool-down); an item that cannot be had costs that item only.
SearchResult ArchiveSearch(SearchRequest& request, ServiceState& archive);

}  // namespace query
