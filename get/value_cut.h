#pragma once
// Cutting one value out of a fetched page or header block.

#include <optional>
#include <string>
#include <string_view>

namespace get {

// The text between the end of the first startMarker and the first endMarker
// found from the start marker's own position. nullopt when either marker is
// missing or the value would be empty. text ends at its first zero byte, as the
// fetched files are read as terminated strings.
std::optional<std::string> CutValue(std::string_view text, std::string_view startMarker,
                                    std::string_view endMarker);

}  // namespace get
