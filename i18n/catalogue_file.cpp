#include "i18n/catalogue_file.h"

#include "i18n/languages.h"

#include "platform/device_fs.h"

#include <climits>
#include <vector>

namespace i18n {
namespace {

constexpr size_t kValueField = 6;

bool isSeparator(char c) { return c == ';' || c == '='; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Runs of separators count as one; separators at the start are skipped. Only
// the first six fields matter.
std::vector<std::string_view> splitFields(std::string_view text) {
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
    if (!field.empty() && field.back() == '\n')
        field.remove_suffix(1);
    if (!field.empty() && field.back() == '\r')
        field.remove_suffix(1);
    if (!field.empty() && field.back() == '"')
        field.remove_suffix(1);
    return field;
}

}  // namespace

bool CatalogueLine::isTextTableText() const { return equalIgnoringCase(kind, "STRINGTABLE"); }

ParsedLine parseCatalogueLine(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string_view> fields = splitFields(text);
    if (fields.size() < 2)
        return {LineVerdict::End, {}};
    if (fields.size() < kValueField)
        return {LineVerdict::Skip, {}};
    return {LineVerdict::Text,
            {std::string(fields[0]), std::string(fields[1]), std::string(fields[3]), std::string(valueOf(fields[5]))}};
}

std::optional<int> readNumericId(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && isBlank(field[i]))
        ++i;
    if (i == field.size() || field[i] < '0' || field[i] > '9')
        return std::nullopt;
    long long number = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        number = number * 10 + (field[i] - '0');
        if (number > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(number);
}

CatalogueReader::CatalogueReader(const std::string& hostPath)
    : file_(platform::openRegularFile(hostPath, kMaxCatalogueBytes).release()) {}

std::optional<std::string> CatalogueReader::nextLine() {
    if (!file_)
        return std::nullopt;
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
        if (!readAny)
            return std::nullopt;
        if (!tooLong)
            return line;
    }
}

}  // namespace i18n
