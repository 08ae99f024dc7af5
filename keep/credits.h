#pragma once
// CREDITS.txt, the credits of a search folder's copies: one paragraph per
// copy, its file name on the first line, then its credit line, the licence's
// address and the work's page; paragraphs apart by an empty line.

#include <map>
#include <string>
#include <string_view>

namespace keep {

struct CreditFields {
    std::string credit;      // empty: the licence is not known
    std::string licenceUrl;
    std::string page;        // the work's own page
    std::string source;      // where the copy came from, said when there is no page
};

// A copy's paragraph (without the empty line after it). Line breaks and other
// control characters in the fields become blanks: each field stays one line.
std::string CreditsParagraph(const std::string& fileName, const CreditFields& fields);

// The paragraphs of a credits text, by the file name on their first line.
std::map<std::string, std::string> ReadCredits(std::string_view text);

// The credits text of these paragraphs, in the order of their file names.
std::string CreditsText(const std::map<std::string, std::string>& paragraphs);

}  // namespace keep
