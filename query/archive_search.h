#pragma once
// The archive search: the audio collections of the Internet Archive, through
// its documented search and item description answers. Each audio file found
// becomes a web file, fetched later straight from the item's server.

#include "query/search_request.h"

namespace query {

// A search asks for at most this many pages of 50 documents.
constexpr int kMaxArchivePages = 10;

// Walks the search pages and each item they name until request.hits reaches
// request.maxResults, a page names no item, or the page bound. kSearchFailed
// when a page cannot be had or read, or when the service asks to be left
// alone for a while (429, 503); an item that cannot be had costs that item only.
SearchResult ArchiveSearch(SearchRequest& request);

}  // namespace query
