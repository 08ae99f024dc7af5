#pragma once
// Helpers both searches use to read what a transfer left in its work files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace query {

// The pieces of text between separator characters; a run of them separates
// like one, and no piece is empty.
std::vector<std::string> SplitAtRuns(std::string_view text, char separator);

// A work file's text. Pages are text: a zero byte ends them. nullopt when the
// file cannot be read.
std::optional<std::string> ReadPage(const std::string& devicePath);

// The text between the first start marker at or after cursor and the first end
// marker after it. On success the cursor moves past the end marker; when either
// marker is missing or the text between them is empty, nullopt and the cursor stays.
std::optional<std::string> ExtractBetween(std::string_view text, size_t& cursor, std::string_view startMarker,
                                          std::string_view endMarker);

// Removes every byte below 0x20 and above 0x7F.
void KeepPrintable(std::string& text);

// A copy with A-Z lowered (other bytes unchanged).
std::string LowerAscii(std::string_view text);

// True when text, lowered, contains lowerNeedle.
bool ContainsIgnoringCase(std::string_view text, std::string_view lowerNeedle);

}  // namespace query
