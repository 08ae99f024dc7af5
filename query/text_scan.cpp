/*
 * Cuts, filters and searches raw text byte by byte, with no knowledge of HTML or UTF-8. Readers of
 * a page load it with ReadPage, then step through it with ExtractBetween, whose cursor they keep
 * between calls.
 */
#include "query/text_scan.h"

#include "platform/device_fs.h"

#include <algorithm>

namespace query {

std::vector<std::string> SplitAtRuns(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = text.find_first_not_of(separator, pos);
        if (start == std::string_view::npos)
            break;
        // Without a further separator find gives npos, the largest size_t, which min turns into
        // the end of the text.
        size_t end = std::min(text.find(separator, start), text.size());
        pieces.emplace_back(text.substr(start, end - start));
        pos = end;
    }
    return pieces;
}

std::optional<std::string> ReadPage(const std::string& devicePath) {
    std::optional<std::string> text = platform::readWholeFile(devicePath);
    if (text) {
        size_t zero = text->find('\0');
        if (zero != std::string::npos)
            text->resize(zero);
    }
    return text;
}

std::optional<std::string> ExtractBetween(std::string_view text, size_t& cursor, std::string_view startMarker,
                                          std::string_view endMarker) {
    if (cursor > text.size())
        return std::nullopt;
    size_t start = text.find(startMarker, cursor);
    if (start == std::string_view::npos)
        return std::nullopt;
    size_t contentStart = start + startMarker.size();
    size_t end = text.find(endMarker, contentStart);
    if (end == std::string_view::npos || end == contentStart)
        return std::nullopt;
    // For "x[hi]y" with the markers "[" and "]" and cursor 0, the content runs from 2 to 4, the
    // cursor becomes 5 and "hi" is returned.
    cursor = end + endMarker.size();
    return std::string(text.substr(contentStart, end - contentStart));
}

void KeepPrintable(std::string& text) {
    std::erase_if(text, [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // A non-ASCII UTF-8 character vanishes whole, as each of its bytes is above 0x7F. Tabs and
        // line breaks go too, with no blank in their place.
        return byte < 0x20 || byte > 0x7F;
    });
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view lowerNeedle) {
    // Only text is lowered, so a needle with a capital letter finds nothing.
    return LowerAscii(text).find(lowerNeedle) != std::string::npos;
}

}  // namespace query
