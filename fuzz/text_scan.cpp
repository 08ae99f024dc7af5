// Marker extraction and the other helpers both searches read pages with: the
// page from its work file, then every marker pair the searches use, each walked
// over the page on its own cursor, and the splits and filters of found text.

#include "support/fuzz_support.h"

#include "query/text_scan.h"

#include <optional>
#include <utility>

namespace {

// Every start and end marker the query worker looks for.
constexpr std::pair<std::string_view, std::string_view> kMarkers[] = {
    {"<span class=\"video-time\"><span>", "</span>"},
    {"<div class=\"video-long-title\">", "</div>"},
    {"title=\"", "\" "},
    {"<div id=\"video-description-", "\" "},
    {"class=\"video-description\">", "</div>"},
    {"\"t\": \"", "\","},
    {"Location: ", "\r\n"},
    {"<h3 class=\"r\">", "<span class=gl>"},
    {"<a href=\"", "\" "},
    {"class=l>", "</a>"},
    {"class=l title=\"", "\">"},
    {"<a href=\"", "\""},
    {"<A HREF=\"", "\""},
};

// Calls ExtractBetween on one cursor until it gives nothing, and finds each value again with a
// plain search to compare. The loop ends because every value must move the cursor past both
// markers. On the page 'a title="x" b' with the second title marker pair, the start marker is at
// 2, the value at 9, and the cursor must come to 9 + 1 + 2 = 12.
void walk(std::string_view page, std::string_view start, std::string_view end) {
    size_t cursor = 0;
    while (true) {
        size_t before = cursor;
        std::optional<std::string> value = query::ExtractBetween(page, cursor, start, end);
        if (!value) {
            fuzz::check(cursor == before, "a failed extraction leaves the cursor");
            return;
        }
        size_t at = page.find(start, before);
        fuzz::check(at != std::string_view::npos, "a value follows a start marker");
        size_t valueAt = at + start.size();
        // Two markers with nothing between them must give no value, so the walk ends there.
        fuzz::check(!value->empty() && page.substr(valueAt, value->size()) == *value,
                    "a value is the text right after the first start marker");
        // The value matched here, so this position is at most the page's size and substr cannot
        // throw; a page cut off inside the end marker gives a shorter piece, which fails.
        fuzz::check(page.substr(valueAt + value->size(), end.size()) == end, "a value ends at an end marker");
        fuzz::check(value->find(end) == std::string::npos, "a value ends at the first end marker");
        fuzz::check(cursor == valueAt + value->size() + end.size(), "the cursor moves past the end marker");
    }
}

// Drops leading separators and shortens each run to one, so at most one is left at the end to
// remove: "::a::b:" with ':' becomes "a:b".
std::string squeezed(std::string_view text, char separator) {
    std::string out;
    for (char c : text)
        if (c != separator || (!out.empty() && out.back() != separator))
            out += c;
    if (!out.empty() && out.back() == separator)
        out.pop_back();
    return out;
}

void checkSplit(std::string_view text, char separator) {
    std::string joined;
    for (const std::string& piece : query::SplitAtRuns(text, separator)) {
        fuzz::check(!piece.empty() && piece.find(separator) == std::string::npos,
                    "a piece is not empty and holds no separator");
        // No piece is empty, so joined is empty only before the first one. A text of separators
        // alone gives no pieces, and both sides are empty.
        if (!joined.empty())
            joined += separator;
        joined += piece;
    }
    fuzz::check(joined == squeezed(text, separator), "the pieces are the text between runs of separators");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> page = query::ReadPage(file.devicePath());
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // An optional without a value equals no text, so this also stops a failed read before page is
    // dereferenced below.
    fuzz::check(page == fuzz::untilZeroByte(input), "a page is its work file up to the first zero byte");

    for (auto [start, end] : kMarkers)
        walk(*page, start, end);
    checkSplit(*page, ' ');
    checkSplit(*page, ':');

    std::string printable = *page;
    query::KeepPrintable(printable);
    // DEL (0x7F) may stay, although hasControlCharacter counts it as a control character.
    for (char c : printable)
        fuzz::check(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7F,
                    "the printable filter leaves blank to DEL only");
    return 0;
}
