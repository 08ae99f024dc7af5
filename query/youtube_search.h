#pragma once
// The YouTube video search: result pages of the music category, and a check
// that each video found really resolves to a downloadable file.

#include "query/search_request.h"

#include <string>
#include <string_view>

namespace query {

// Seconds of a play time text ("3:45", "1:02:03", "59"); runs of ":" count as
// one, a part that does not start with a digit counts 0.
int PlayTime(std::string_view timeText);

// Walks the result pages and inserts every video that passes the check, until
// request.hits reaches request.maxResults.
SearchResult YouTubeSearch(SearchRequest& request);

// Whether the video's watch page gives a token, the video request a redirect,
// and the redirect's target a first block.
bool VideoCheck(const std::string& videoId, const std::string& dataFolder);

}  // namespace query
