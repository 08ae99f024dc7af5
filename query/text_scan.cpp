#include "query/text_scan.h"

#include "platform/device_fs.h"

namespace query {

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
    cursor = end + endMarker.size();
    return std::string(text.substr(contentStart, end - contentStart));
}

void KeepPrintable(std::string& text) {
    std::erase_if(text, [](char c) {
        auto byte = static_cast<unsigned char>(c);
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
    return LowerAscii(text).find(lowerNeedle) != std::string::npos;
}

}  // namespace query
