#pragma once
// How copies and search folders are named in the user's music folder: names
// every desktop file system and program takes, made from titles and search
// words that strangers and users wrote.

#include <cstddef>
#include <string>
#include <string_view>

namespace keep {

// Names are at most this many bytes, cut at a character boundary.
constexpr std::size_t kMaxNameBytes = 200;
// What a name becomes when nothing of its text is left.
constexpr const char* kUntitled = "Untitled";
// The folder's credits, a name no copy takes.
constexpr const char* kCreditsFileName = "CREDITS.txt";

// text as part of a name: the characters / \ : * ? " < > | and control
// characters become a blank, bytes that are no UTF-8 go, runs of blanks
// become one, and no blank or dot leads (nor a blank ends).
std::string CleanNamePart(std::string_view text);

// The longest start of text of at most maxBytes bytes that ends at a
// character boundary.
std::string CutAtCharacter(std::string_view text, std::size_t maxBytes);

// The folder of a search's copies, named after its words.
std::string SearchFolderName(std::string_view words);

// The name of a copy: its title, " (clash)" from the second clash on, "."
// and the extension (none when the extension is empty or unusable), the
// title cut so the whole name fits kMaxNameBytes.
std::string CopyFileName(std::string_view title, std::string_view extension, int clash);

// True when a copy may not take the name (the folder's credits file, in any case).
bool IsReservedName(std::string_view name);

}  // namespace keep
