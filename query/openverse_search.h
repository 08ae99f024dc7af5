#pragma once
// The Openverse search: openly licensed music from Jamendo, ccMixter,
// Wikimedia Commons, Freesound and others, through Openverse's documented
// audio search, which names each file's own address.

#include "query/search_request.h"
#include "query/service_client.h"

namespace query {

// One pass asks for at most this many pages of kOpenversePageSize results.
constexpr int kOpenversePages = 3;
constexpr int kOpenversePageSize = 20;
// Between two requests: the anonymous rate of 20 requests a minute.
constexpr long kOpenversePauseMs = 3000;

// Walks the result pages until request.hits reaches request.maxResults, a
// page is the last, or the pass's budget or time is spent. kSearchFailed when
// the service cools down, when a page cannot be had or read, or when the
// service asks to be left alone (429, 503, which starts a cool-down).
SearchResult OpenverseSearch(SearchRequest& request, ServiceState& openverse);

}  // namespace query
