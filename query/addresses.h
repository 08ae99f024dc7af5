#pragma once
// The result page addresses of the two search services.

#include <string>
#include <string_view>
#include <vector>

namespace query {

// The query text's words: split at blanks, a run of blanks counting as one.
std::vector<std::string> SplitAtBlanks(std::string_view text);

// The words part of a search address: all words (1) "a+b", any word (2)
// "+%28a+OR+b+%29", exact phrase (4) "+%22a+b+%22". Other types join as all words.
std::string WordsPart(std::string_view text, int queryType);

std::string YouTubeResultsAddress(std::string_view base, std::string_view text, int queryType, int page);
std::string GoogleResultsAddress(std::string_view base, std::string_view text, int queryType, int page);

// The archive's search query for the words: all words "(a AND b)", any word
// "(a OR b)", exact phrase "\"a b\"", each followed by " AND mediatype:audio";
// the query language's special characters in a word are escaped with "\".
// Empty when the text has no words.
std::string ArchiveQuery(std::string_view text, int queryType);

// Page P of the archive's search for the words, 50 documents a page, as JSON.
std::string ArchiveSearchAddress(std::string_view base, std::string_view text, int queryType, int page);

// The archive's description of one item; the identifier goes in as it is.
std::string ArchiveMetadataAddress(std::string_view base, std::string_view identifier);

}  // namespace query
