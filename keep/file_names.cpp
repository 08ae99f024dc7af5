/*
 * Turns free text into names for search folders and copied files. Text is first cleaned character
 * by character, then cut to a byte limit without splitting a character, and trimmed again because
 * the cut can expose a blank. A name with nothing left becomes the untitled name. Texts are taken
 * as UTF-8, and bytes that are not valid UTF-8 are dropped.
 */
#include "keep/file_names.h"

#include <cctype>
#include <string>

namespace keep {
namespace {

// An extension longer than this is no extension a player knows: it is dropped.
constexpr std::size_t kMaxExtensionBytes = 16;

bool IsForbidden(char32_t c) {
    return c < 0x20 || c == 0x7f || (c >= 0x80 && c <= 0x9f) || c == '/' || c == '\\' || c == ':' || c == '*' ||
           c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
}

// Length of the UTF-8 sequence at text[at], or 0 when it is no valid one
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view text, std::size_t at, char32_t& c) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(at);
    // The leading bits of the first byte give the length; a stray continuation byte such as 0xA9
    // fits no pattern and gives 0.
    std::size_t length = first < 0x80 ? 1 : (first & 0xe0) == 0xc0 ? 2 : (first & 0xf0) == 0xe0 ? 3
                                          : (first & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    c = length == 1 ? first : length == 2 ? first & 0x1f : length == 3 ? first & 0x0f : first & 0x07;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80)
            return 0;
        // Each further byte adds six bits: C3 A9 starts as 3, then 3 x 64 + 41 = 233, which is
        // U+00E9.
        c = (c << 6) | (byte(at + i) & 0x3f);
    }
    // Indexed by length, the smallest value that needs that many bytes. C0 80 decodes to 0, below
    // 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        return 0;
    return length;
}

std::string TrimBlanksAndLeadingDots(std::string text) {
    std::size_t start = text.find_first_not_of(" .");
    if (start == std::string::npos)
        return "";
    std::size_t end = text.find_last_not_of(' ');
    return text.substr(start, end - start + 1);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Forbidden characters become blanks and runs of blanks shrink to one, so "AC/DC: Live" gives "AC
// DC Live". The result may be empty.
std::string CleanNamePart(std::string_view text) {
    std::string clean;
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t c = 0;
        std::size_t length = SequenceLength(text, at, c);
        if (length == 0) {
            ++at;  // no character: it goes
            continue;
        }
        if (IsForbidden(c)) {
            if (clean.empty() || clean.back() != ' ')
                clean += ' ';
        } else if (c != ' ' || clean.empty() || clean.back() != ' ') {
            clean.append(text.substr(at, length));
        }
        at += length;
    }
    return TrimBlanksAndLeadingDots(std::move(clean));
}

std::string CutAtCharacter(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    // text[end] is the first byte left out; if it continues a character, that character straddles
    // the limit and goes whole. "a" followed by C3 A9, cut at 2 bytes, leaves just "a".
    std::size_t end = maxBytes;
    // Back over continuation bytes to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

std::string SearchFolderName(std::string_view words) {
    std::string name = TrimBlanksAndLeadingDots(CutAtCharacter(CleanNamePart(words), kMaxNameBytes));
    return name.empty() ? kUntitled : name;
}

std::string CopyFileName(std::string_view title, std::string_view extension, int clash) {
    // Cleaning also strips leading dots, so ".mp3" and "mp3" both give "mp3".
    std::string ext = CleanNamePart(extension);
    if (ext.size() > kMaxExtensionBytes || ext.find(' ') != std::string::npos)
        ext.clear();
    // Numbering starts with the second copy: a clash of 2 turns "Song.mp3" into "Song (2).mp3",
    // while 1 or less adds nothing.
    std::string tail = clash > 1 ? " (" + std::to_string(clash) + ")" : "";
    if (!ext.empty())
        tail += "." + ext;
    // Only the title is shortened, so number and extension survive whole. The subtraction is
    // unsigned, so kMaxNameBytes must stay larger than the longest tail, 30 bytes with a ten-digit
    // number and a 16-byte extension.
    std::string stem = TrimBlanksAndLeadingDots(CutAtCharacter(CleanNamePart(title), kMaxNameBytes - tail.size()));
    return (stem.empty() ? kUntitled : stem) + tail;
}

bool IsReservedName(std::string_view name) { return EqualsIgnoringCase(name, kCreditsFileName); }

}  // namespace keep
