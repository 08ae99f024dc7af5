/*
 * Cuts a single value out of text by plain substring search, without parsing what surrounds it.
 */
#include "get/value_cut.h"

namespace get {

std::optional<std::string> CutValue(std::string_view text, std::string_view startMarker,
                                    std::string_view endMarker) {
    text = text.substr(0, text.find('\0'));
    size_t start = text.find(startMarker);
    if (start == std::string_view::npos)
        return std::nullopt;
    size_t end = text.find(endMarker, start);
    size_t valueStart = start + startMarker.size();
    // Also covers an end marker that begins inside the start marker, where the subtraction below
    // would wrap.
    if (end == std::string_view::npos || end <= valueStart)
        return std::nullopt;
    return std::string(text.substr(valueStart, end - valueStart));
}

}  // namespace get
