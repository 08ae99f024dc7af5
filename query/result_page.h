#pragma once
// The first steps of each result page of a search: fetch it, read it.

#include "query/search_request.h"
#include "query/work_files.h"

#include <optional>
#include <string>

namespace query {

// The text of a result page, fetched into files. nullopt when the search ends
// here, with end saying how: failed on a failed transfer or read, refused on a
// 429 or 503, done when the address is too long to be asked at all.
std::optional<std::string> FetchResultPage(const std::string& address, const WorkFiles& files, SearchResult& end);

}  // namespace query
