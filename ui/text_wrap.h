#pragma once
// Wrapping a title for the results dialog's title box.

#include <string>
#include <string_view>

namespace ui {

constexpr int kWrapColumn = 30;

// Breaks text into lines with CR LF: a line breaks only at the first space at
// or after its 30th character, which the break replaces; a word that starts
// before the 30th character is never split. Characters are counted as UTF-8
// characters, not bytes.
std::string WrapText(std::string_view text);

}  // namespace ui
