/*
 * Writes and reads the credits text, with a map from file name to paragraph between the two
 * directions. Control characters are blanked on writing, because a line break inside a field could
 * look like the end of a paragraph when the text is read again.
 */
#include "keep/credits.h"

namespace keep {
namespace {

std::string OneLine(std::string text) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
    // below 0x20 and be blanked.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return text;
}

}  // namespace

std::string CreditsParagraph(const std::string& fileName, const CreditFields& fields) {
    std::string paragraph = OneLine(fileName) + "\n";
    paragraph += fields.credit.empty() ? "Licence not stated." : OneLine(fields.credit);
    if (!fields.licenceUrl.empty())
        paragraph += "\nLicence: " + OneLine(fields.licenceUrl);
    // The source is named only when there is no page; with neither, the paragraph ends here.
    if (!fields.page.empty())
        paragraph += "\nPage: " + OneLine(fields.page);
    else if (!fields.source.empty())
        paragraph += "\nSource: " + OneLine(fields.source);
    return paragraph;
}

std::map<std::string, std::string> ReadCredits(std::string_view text) {
    std::map<std::string, std::string> paragraphs;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find("\n\n", at);
        std::string_view paragraph = text.substr(at, end == std::string_view::npos ? end : end - at);
        at = end == std::string_view::npos ? text.size() : end + 2;
        // Longer runs of empty lines leave line breaks at the paragraph's edges; without trimming
        // them the name would come out empty.
        while (!paragraph.empty() && paragraph.back() == '\n')
            paragraph.remove_suffix(1);
        while (!paragraph.empty() && paragraph.front() == '\n')
            paragraph.remove_prefix(1);
        if (paragraph.empty())
            continue;
        std::string_view name = paragraph.substr(0, paragraph.find('\n'));
        // When two paragraphs begin with the same file name, the later one wins.
        paragraphs[std::string(name)] = std::string(paragraph);
    }
    return paragraphs;
}

std::string CreditsText(const std::map<std::string, std::string>& paragraphs) {
    std::string text;
    for (const auto& [name, paragraph] : paragraphs)
        text += (text.empty() ? "" : "\n") + paragraph + "\n";
    return text;
}

}  // namespace keep
