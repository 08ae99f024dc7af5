#pragma once
// What the searches read out of the pages that strangers send: the results of
// both searches' result pages and the links of a directory listing. Each reader
// takes the page on a cursor that it moves past what it read.

#include <optional>
#include <string>
#include <string_view>

namespace query {

// One result of a video result page; the title and description are printable.
struct VideoResult {
    std::string timeText;
    std::string title;
    std::string videoId;
    std::string description;
};

// The next result of a video result page; nullopt when the page has no more.
std::optional<VideoResult> NextVideoResult(std::string_view page, size_t& cursor);

// One result block of a web search result page: the listing it names, and its
// title (printable) when the block gives one.
struct ResultLink {
    std::string address;
    std::string title;
    bool titleFound = false;
};

// The next result block's link and title; nullopt when there is no further
// block, or the block has no link.
std::optional<ResultLink> NextResultLink(std::string_view page, size_t& cursor);

// The next link of a directory listing, written <a href="..."> or <A HREF="...">;
// nullopt when the page has no more.
std::optional<std::string> NextListingLink(std::string_view page, size_t& cursor);

}  // namespace query
