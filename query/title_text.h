#pragma once
// Titles that strangers send, made fit for the title box and the store.

#include <cstddef>
#include <string>
#include <string_view>

namespace query {

// The text as valid UTF-8 without anything that is not shown as itself: C0
// and C1 controls, DEL, bidirectional embeddings, overrides, isolates and
// marks (U+200E, U+200F, U+061C, U+202A-202E, U+2066-2069), zero-width
// characters (U+200B-200D, U+2060, U+FEFF) and the line and paragraph
// separators (U+2028, U+2029). Bytes that are no UTF-8 are dropped too.
std::string ShownText(std::string_view text);

// text cut to at most maxBytes bytes at a character boundary, so that no
// UTF-8 sequence is cut in half.
std::string CutAtCharacter(std::string text, std::size_t maxBytes);

// ShownText, cut to the longest title the store keeps.
std::string StrangerTitle(std::string_view text);

}  // namespace query
