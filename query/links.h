#pragma once
// What the web index search does with the links of a directory listing.

#include <string>
#include <string_view>
#include <vector>

namespace query {

// The pieces of text between separators (blank ^ ! " § $ % & / ( ) = ? ` ´ \ ] [
// { @ * ' _ : ; + # - . , ~); a run of separators counts as one, and no piece is empty.
std::vector<std::string> SplitAtSeparators(std::string_view text);

// Whether a link names the query's words: every word for all words (1) and
// exact phrase (4), at least one for any other type; case-blind, separators ignored.
bool WordMatch(std::string_view link, std::string_view queryText, int queryType);

// The words of a link joined by single blanks; "%XX" escapes count as blanks.
std::string LinkTitle(std::string_view link);

// The address a link names on a page: itself when it starts with "http://",
// otherwise appended to the page address (with "//" between them unless the
// page address ends with "/").
std::string FullAddress(std::string_view link, std::string_view pageAddress);

// An address as it is fetched and stored: every single quote written "%27",
// which names the same resource to every common server. The store blanks
// quotes in what it keeps, and "Don t Stop.mp3" would name another file.
std::string WithQuotesEncoded(std::string_view address);

}  // namespace query
