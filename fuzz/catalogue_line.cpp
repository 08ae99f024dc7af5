// A text catalogue, read as the desktop program reads it: line by line from
// its file, each line split into its fields and its id read as a number.

#include "support/fuzz_support.h"

#include "i18n/catalogue_file.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The lines of the input that the reader gives: every line, its line end
// included, that is not longer than a catalogue line may be; after a leading
// UTF-8 byte order mark, only those that are UTF-8.
std::vector<std::string> expectedLines(std::string_view input) {
    bool utf8 = input.substr(0, 3) == "\xEF\xBB\xBF";
    if (utf8)
        input.remove_prefix(3);
    std::vector<std::string> lines;
    for (size_t start = 0; start < input.size();) {
        size_t end = input.find('\n', start);
        end = end == std::string_view::npos ? input.size() : end + 1;
        std::string_view line = input.substr(start, end - start);
        if (line.size() <= i18n::kMaxCatalogueLine && (!utf8 || i18n::isValidUtf8(line)))
            lines.emplace_back(line);
        start = end;
    }
    return lines;
}

void checkField(const std::string& field) {
    fuzz::check(!field.empty() && field.find_first_of(";=") == std::string::npos &&
                    field.find('\0') == std::string::npos,
                "a field is not empty and holds no separator or zero byte");
}

void checkLine(const std::string& text) {
    i18n::ParsedLine parsed = i18n::parseCatalogueLine(text);
    if (parsed.verdict != i18n::LineVerdict::Text)
        return;
    const i18n::CatalogueLine& line = parsed.line;
    checkField(line.window);
    checkField(line.kind);
    checkField(line.id);
    fuzz::check(line.value.find_first_of(std::string_view(";=\0", 3)) == std::string::npos,
                "a value holds no separator or zero byte");
    if (std::optional<int> id = i18n::readNumericId(line.id)) {
        std::string digits = std::to_string(*id);
        fuzz::check(*id >= 0 && line.id.find(digits) != std::string::npos, "an id is the number written in its field");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    i18n::CatalogueReader reader(file.hostPath());
    fuzz::check(reader.isOpen(), "the catalogue opens");
    std::vector<std::string> lines;
    while (std::optional<std::string> line = reader.nextLine()) {
        fuzz::check(line->size() <= i18n::kMaxCatalogueLine, "a line is not longer than a catalogue line may be");
        checkLine(*line);
        lines.push_back(std::move(*line));
    }
    fuzz::check(lines == expectedLines(std::string_view(reinterpret_cast<const char*>(data), size)),
                "the reader gives every line that fits, whole, and passes over the others");
    return 0;
}
