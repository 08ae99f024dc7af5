#pragma once
// What the search thread hands to each search.

#include <string>

namespace query {

struct SearchRequest {
    std::string dataFolder;  // where the work files go
    int queryId = 0;
    std::string text;        // lower case, words separated by blanks
    int queryType = 1;       // 1 all words, 2 any word, 4 exact phrase
    int resolution = 1;
    int maxResults = 0;
    int previewTime = 0;
    int hits = 0;            // in and out: the query's music rows so far
};

// How a search ended: it ran to its end, or it has not searched because the
// service gave no answer it could read (failed), said no (refused), or was not
// asked because it cools down.
enum SearchResult : int { kSearchFailed = 0, kSearchDone = 1, kSearchRefused = 2, kSearchCoolingDown = 3 };

}  // namespace query
