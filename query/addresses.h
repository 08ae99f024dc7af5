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

}  // namespace query
