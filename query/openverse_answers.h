#pragma once
// What Openverse's audio search answers, read with care: every answer comes
// from a stranger, so a fault fails the one search or result that carries it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace query {

// A result worth storing: a file the desktop can play, at a direct address.
struct OpenverseResult {
    std::string url;    // http or https, as the answer gives it
    std::string title;  // "creator - title", fit to show and to store
    int size = 0;       // bytes; 0 when null, missing or not a number that fits
    std::string type;   // "filetype" in lower case, one of the playable audio types
};

struct OpenverseAnswer {
    std::vector<OpenverseResult> results;
    // The page held fewer results than asked for, or was the last one the
    // answer counts: asking for the next page would bring nothing.
    bool last = false;
};

// The results of a search answer, of at most pageSize entries (a page gives
// no more than it was asked for); nullopt with error when the answer fails
// the search (not JSON, nested too deep, no "results" list). Entries without
// an http or https "url", whose "filetype" is no audio type the desktop plays,
// or marked "mature" are left out.
std::optional<OpenverseAnswer> ReadOpenverseAnswer(std::string_view text, std::size_t pageSize, std::string& error);

// The audio types the desktop plays that Openverse names in "filetype".
bool IsPlayableAudioType(std::string_view filetype);

}  // namespace query
