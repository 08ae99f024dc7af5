#pragma once
// Reading a text catalogue: one 8-bit text file per language whose lines look
// like  166;CONTROL;IDC_WHAT;1099;TEXT="What are you looking for?"
// No Qt here; the catalogue's windows, menu and texts are catalogue.cpp's.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace i18n {

// A line holds at most this many bytes, its line end included.
constexpr size_t kMaxCatalogueLine = 259;
// A larger catalogue is refused unread: a whole language takes a few
// thousand bytes.
constexpr std::uint64_t kMaxCatalogueBytes = 1024 * 1024;

// A catalogue that begins with the UTF-8 byte order mark (EF BB BF) is UTF-8;
// any other is Windows-1252, the device's code page.
enum class CatalogueEncoding { Windows1252, Utf8 };

// True when text is well-formed UTF-8: no overlong form, no surrogate, nothing
// above U+10FFFF, no sequence cut short.
bool isValidUtf8(std::string_view text);

// One line that carries a text. Fields are separated by runs of ';' and '='.
struct CatalogueLine {
    std::string window;  // field 1: the dialog a control text is meant for, or anything else
    std::string kind;    // field 2: "MENUITEM", "STRINGTABLE", or a control text's word
    std::string id;      // field 4, as written
    std::string value;   // field 6, without its quotes and line end

    // A menu text line: the kind in exactly this case.
    bool isMenuText() const { return kind == "MENUITEM"; }
    // A text-table line (also a control text line): the kind in any case.
    bool isTextTableText() const;
};

enum class LineVerdict {
    Text,  // the line carries a text
    Skip,  // field 4 or 6 is missing: the line is passed over
    End,   // fewer than 2 fields: the rest of the catalogue is ignored
};

struct ParsedLine {
    LineVerdict verdict = LineVerdict::End;
    CatalogueLine line;
};

// Parses one line as read, line end included. The line ends at a zero byte.
ParsedLine parseCatalogueLine(std::string_view text);

// Field 4 as a number: leading blanks, then the digits up to the first
// non-digit. nullopt without a digit or when the number is too large for an id.
std::optional<int> readNumericId(std::string_view field);

// Reads a catalogue line by line, never holding more than one line.
class CatalogueReader {
public:
    // Opens only a regular file of at most kMaxCatalogueBytes.
    explicit CatalogueReader(const std::string& hostPath);
    bool isOpen() const { return file_ != nullptr; }
    // The next line with its line end, or nullopt at the end of the file. A
    // line longer than kMaxCatalogueLine is passed over whole, and so is a
    // line of a UTF-8 catalogue that is not UTF-8. The byte order mark is not
    // part of the first line.
    std::optional<std::string> nextLine();
    CatalogueEncoding encoding();

private:
    // Reads the byte order mark, once, before the first line.
    void readByteOrderMark();

    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::optional<CatalogueEncoding> encoding_;
};

}  // namespace i18n
