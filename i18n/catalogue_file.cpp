/*
 * Reads a text catalogue line by line and splits each line into its fields. CatalogueReader
 * settles the encoding from the byte order mark once, before the first line is read, and nextLine
 * passes over lines it cannot use. The caller gives each line to parseCatalogueLine, whose verdict
 * says whether to use it, skip it or stop reading. Ids stay text until readNumericId turns them
 * into numbers.
 */
#include "i18n/catalogue_file.h"

#include "i18n/languages.h"

#include "platform/device_fs.h"

#include <climits>
#include <cstring>
#include <vector>

namespace i18n {
namespace {

// Counted from one: the value is fields[5], and a line with fewer fields carries no text.
constexpr size_t kValueField = 6;

bool isSeparator(char c) { return c == ';' || c == '='; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Runs of separators count as one; separators at the start are skipped. Only
// the first six fields matter.
std::vector<std::string_view> splitFields(std::string_view text) {
    // The views point into text, so they are valid only as long as it is. Because runs collapse,
    // an empty field vanishes and later ones move up: "K;1;;2;x;y" has five fields, not six.
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (fields.size() < kValueField) {
        while (i < text.size() && isSeparator(text[i]))
            ++i;
        if (i == text.size())
            break;
        size_t start = i;
        while (i < text.size() && !isSeparator(text[i]))
            ++i;
        fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// A quoted value loses its opening quote, and its line end and closing quote;
// any other value is used as it is.
std::string_view valueOf(std::string_view field) {
    if (field.empty() || field.front() != '"')
        return field;
    field.remove_prefix(1);
    // The order matters: the closing quote can only be seen at the end once "\n" and then "\r" are
    // gone.
    if (!field.empty() && field.back() == '\n')
        field.remove_suffix(1);
    if (!field.empty() && field.back() == '\r')
        field.remove_suffix(1);
    if (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    return field;
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence that starts at text[i], or 0 when none
// starts there (RFC 3629, section 4).
size_t utf8SequenceLength(std::string_view text, size_t i) {
    // Past the end reads as 0, which continues no sequence.
    auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    auto continues = [&](size_t k, unsigned low = 0x80, unsigned high = 0xBF) {
        return byte(k) >= low && byte(k) <= high;
    };
    // Leads 0x80 to 0xC1 and those above 0xF4 match no branch and give 0. For E2 82 AC both
    // followers lie in 80 to BF, so the length is 3.
    unsigned lead = byte(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        unsigned high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
        return continues(i + 1, low, high) && continues(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        unsigned low = lead == 0xF0 ? 0x90 : 0x80;   // no overlong form
        unsigned high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
        return continues(i + 1, low, high) && continues(i + 2) && continues(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = utf8SequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool CatalogueLine::isTextTableText() const { return equalIgnoringCase(kind, "STRINGTABLE"); }

ParsedLine parseCatalogueLine(std::string_view text) {
    // Cut before the split, so nothing after a zero byte can count as a field.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> fields = splitFields(text);
    // An empty line ends the catalogue as well: its "\n" alone makes one field.
    if (fields.size() < 2)
        return {LineVerdict::End, {}};
    if (fields.size() < kValueField)
        return {LineVerdict::Skip, {}};
    return {LineVerdict::Text,
            {std::string(fields[0]), std::string(fields[1]), std::string(fields[3]), std::string(valueOf(fields[5]))}};
}

// Skips leading blanks and ignores whatever follows the digits, so " 12ab" gives 12 and "0115"
// gives 115; a sign gives nullopt. Callers that need the exact spelling compare it themselves.
std::optional<int> readNumericId(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && isBlank(field[i]))
        ++i;
    if (i == field.size() || field[i] < '0' || field[i] > '9')
        return std::nullopt;
    long long number = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        number = number * 10 + (field[i] - '0');
        // Tested after each digit, so number itself cannot overflow however long the field is.
        if (number > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(number);
}

CatalogueReader::CatalogueReader(const std::string& hostPath)
    : file_(platform::openRegularFile(hostPath, kMaxCatalogueBytes).release()) {}

// Runs its body once, as encoding_ is set from then on; both encoding() and nextLine() call it, so
// either may come first. A later run would read from the middle of the file.
void CatalogueReader::readByteOrderMark() {
    if (encoding_ || !file_)
        return;
    char start[3] = {};
    bool marked = std::fread(start, 1, 3, file_.get()) == 3 && std::memcmp(start, kByteOrderMark, 3) == 0;
    encoding_ = marked ? CatalogueEncoding::Utf8 : CatalogueEncoding::Windows1252;
    // The bytes just read belong to the first line when they are no mark; this also clears the
    // end-of-file state of a file under three bytes.
    if (!marked)
        std::rewind(file_.get());
}

CatalogueEncoding CatalogueReader::encoding() {
    readByteOrderMark();
    return encoding_.value_or(CatalogueEncoding::Windows1252);
}

std::optional<std::string> CatalogueReader::nextLine() {
    if (!file_)
        return std::nullopt;
    readByteOrderMark();
    for (;;) {
        std::string line;
        bool tooLong = false;
        bool readAny = false;
        int c;
        while ((c = std::getc(file_.get())) != EOF) {
            readAny = true;
            if (line.size() < kMaxCatalogueLine)
                line.push_back(static_cast<char>(c));
            else
                tooLong = true;
            if (c == '\n')
                break;
        }
        // Only a read that yields no byte is the end; a last line without "\n" is still returned.
        if (!readAny)
            return std::nullopt;
        if (!tooLong && (encoding_ != CatalogueEncoding::Utf8 || isValidUtf8(line)))
            return line;
    }
}

}  // namespace i18n
