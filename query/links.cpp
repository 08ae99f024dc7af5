/*
 * Cuts text into words at a fixed set of separators and builds word matching and readable titles
 * on those pieces; two further helpers form addresses. The functions keep no state and return new
 * strings, so they can be called in any order.
 */
#include "query/links.h"

#include "query/text_scan.h"

#include <algorithm>
#include <cstring>

namespace query {
namespace {

// Length of the separator starting at text[pos], or 0. The text is UTF-8, so
// the section sign and the acute accent are two bytes each.
size_t SeparatorAt(std::string_view text, size_t pos) {
    static constexpr std::string_view kWideSeparators[] = {"\xC2\xA7", "\xC2\xB4"};
    char c = text[pos];
    // strchr also finds the terminating zero of its list, so without the first test a zero byte in
    // the text would count as a separator.
    if (c != '\0' && std::strchr(" ^!\"$%&/()=?`\\][{@*'_:;+#-.,~", c))
        return 1;
    // A lone first byte at the end of the text matches neither pair, as substr shortens the view,
    // and stays part of the piece.
    for (std::string_view wide : kWideSeparators)
        if (text.substr(pos, wide.size()) == wide)
            return wide.size();
    return 0;
}

}  // namespace

std::vector<std::string> SplitAtSeparators(std::string_view text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (size_t pos = 0; pos < text.size();) {
        size_t separator = SeparatorAt(text, pos);
        if (separator == 0) {
            piece += text[pos++];
            continue;
        }
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        // A moved-from string has unspecified content; clearing it gives the next piece a clean
        // start.
        piece.clear();
        pos += separator;
    }
    if (!piece.empty())
        pieces.push_back(std::move(piece));
    return pieces;
}

// The link's pieces are run together before the search: "Blue_Moon-01.mp3" becomes
// "bluemoon01mp3", so a word may match across a former separator. With no words at all, types 1
// and 4 match everything and the others nothing.
bool WordMatch(std::string_view link, std::string_view queryText, int queryType) {
    std::string squeezed;
    for (const std::string& piece : SplitAtSeparators(LowerAscii(link)))
        squeezed += piece;
    std::vector<std::string> words = SplitAtSeparators(queryText);
    auto occurs = [&](const std::string& word) { return squeezed.find(word) != std::string::npos; };
    if (queryType == 1 || queryType == 4)
        return std::all_of(words.begin(), words.end(), occurs);
    return std::any_of(words.begin(), words.end(), occurs);
}

std::string LinkTitle(std::string_view link) {
    std::string copy(link);
    // Three blanks for three characters keep the length and positions unchanged. "Blue%20Moon"
    // becomes "Blue Moon"; without this step the "20" would stay in the title.
    for (size_t pos = 0; pos + 2 < copy.size(); ++pos)
        if (copy[pos] == '%')
            copy.replace(pos, 3, "   ");
    std::string title;
    for (const std::string& piece : SplitAtSeparators(copy)) {
        if (!title.empty())
            title += ' ';
        title += piece;
    }
    return title;
}

std::string FullAddress(std::string_view link, std::string_view pageAddress) {
    if (link.starts_with("http://"))
        return std::string(link);
    std::string address(pageAddress);
    if (!address.ends_with('/'))
        address += "//";
    return address + std::string(link);
}

// Other characters pass through, "%" included, so encoding an address twice changes nothing more.
std::string WithQuotesEncoded(std::string_view address) {
    std::string encoded;
    for (char c : address) {
        if (c == '\'')
            encoded += "%27";
        else
            encoded += c;
    }
    return encoded;
}

}  // namespace query
