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
// "(a OR b)", exact phrase "\"a b\"", followed by the music-only filter
// kArchiveFilter. Words are lowered (so "and", "or", "not" stay words), the
// query language's special characters in a word are escaped with "\", and "<"
// and ">" are dropped. Empty when the text has no words.
std::string ArchiveQuery(std::string_view text, int queryType);

// Audio and live concerts, nothing restricted, no spoken-word collection.
extern const char* const kArchiveFilter;

// Page P of the archive's search for the words, rows documents a page, as JSON.
std::string ArchiveSearchAddress(std::string_view base, std::string_view text, int queryType, int page, int rows);

// The archive's description of one item; the identifier goes in as it is.
std::string ArchiveMetadataAddress(std::string_view base, std::string_view identifier);

// Openverse's query for the words in its query syntax: all words "a b", any
// word "a | b", exact phrase "\"a b\"". The syntax's operator characters in
// a word stand as blanks; words that would take the query past 200 bytes are
// left out. Empty when the text has no words.
std::string OpenverseQuery(std::string_view text, int queryType);

// Page P of Openverse's music search for the words, 20 results a page.
std::string OpenverseSearchAddress(std::string_view base, std::string_view text, int queryType, int page);

}  // namespace query
