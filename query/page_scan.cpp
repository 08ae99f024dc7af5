/*
 * Pulls fields out of HTML by looking for literal marker strings, without parsing the markup. Each
 * reader moves the caller's cursor forward only, so repeated calls with the same cursor walk the
 * page, and fields must be read in the order in which they stand there.
 */
#include "query/page_scan.h"

#include "query/text_scan.h"

#include "platform/trace.h"

namespace query {

std::optional<VideoResult> NextVideoResult(std::string_view page, size_t& cursor) {
    VideoResult result;
    result.timeText = ExtractBetween(page, cursor, "<span class=\"video-time\"><span>", "</span>").value_or("");
    // The title is sought inside its own block with a separate cursor, so a block without one
    // gives an empty title and cannot borrow that of a later result.
    if (std::optional<std::string> block = ExtractBetween(page, cursor, "<div class=\"video-long-title\">", "</div>")) {
        size_t blockCursor = 0;
        result.title = ExtractBetween(*block, blockCursor, "title=\"", "\" ").value_or("");
    }
    std::optional<std::string> videoId = ExtractBetween(page, cursor, "<div id=\"video-description-", "\" ");
    // A missing or empty id or description ends the walk, while time and title may be empty.
    if (!videoId)
        return std::nullopt;
    std::optional<std::string> description = ExtractBetween(page, cursor, "class=\"video-description\">", "</div>");
    if (!description)
        return std::nullopt;
    result.videoId = std::move(*videoId);
    result.description = std::move(*description);
    KeepPrintable(result.description);
    KeepPrintable(result.title);
    return result;
}

std::optional<ResultLink> NextResultLink(std::string_view page, size_t& cursor) {
    std::optional<std::string> block = ExtractBetween(page, cursor, "<h3 class=\"r\">", "<span class=gl>");
    if (!block)
        return std::nullopt;
    platform::trace("\n\n%s\n\n", block->c_str());
    size_t blockCursor = 0;
    std::optional<std::string> link = ExtractBetween(*block, blockCursor, "<a href=\"", "\" ");
    if (!link)
        return std::nullopt;
    // A failed first try leaves blockCursor just past the link, so the second form searches the
    // same stretch.
    std::optional<std::string> title = ExtractBetween(*block, blockCursor, "class=l>", "</a>");
    if (!title)
        title = ExtractBetween(*block, blockCursor, "class=l title=\"", "\">");
    ResultLink result{std::move(*link), title.value_or(""), title.has_value()};
    KeepPrintable(result.title);
    return result;
}

std::optional<std::string> NextListingLink(std::string_view page, size_t& cursor) {
    if (std::optional<std::string> link = ExtractBetween(page, cursor, "<a href=\"", "\""))
        return link;
    return ExtractBetween(page, cursor, "<A HREF=\"", "\"");
}

}  // namespace query
