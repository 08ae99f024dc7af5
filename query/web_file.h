#pragma once
// A file that a JSON service names, stored as a web file of the query.

#include "query/search_request.h"

#include <string>

namespace query {

// Whether the get worker may fetch address for a service reached at base:
// it passes the fetch's address check unchanged, is no longer than the get
// worker fetches, and lies on a loopback, private, link-local or unspecified
// network only when base does too (a local mirror, the tests' fake service).
bool IsFetchableFileAddress(const std::string& address, const std::string& base);

// Stores address as a web file with its title and size in bytes, unless
// IsFetchableFileAddress refuses it; a row that did not exist before raises
// request.hits. The description is the blank of every web file, or the file's
// type as its source names it, which names the copy when the address has no
// extension of its own.
void InsertWebFile(SearchRequest& request, const std::string& address, const std::string& title, int size,
                   const std::string& base, const std::string& description = " ");

}  // namespace query
