#include "query/addresses.h"

#include "query/text_scan.h"

#include "http/url.h"

#include "platform/format.h"

#include <cstring>

namespace query {

std::vector<std::string> SplitAtBlanks(std::string_view text) { return SplitAtRuns(text, ' '); }

std::string WordsPart(std::string_view text, int queryType) {
    std::string joiner = queryType == 2 ? "+OR+" : "+";
    std::string joined;
    for (const std::string& word : SplitAtBlanks(text)) {
        if (!joined.empty())
            joined += joiner;
        joined += http::EncodeForAddress(word);
    }
    if (queryType == 2)
        return "+%28" + joined + "+%29";
    if (queryType == 4)
        return "+%22" + joined + "+%22";
    return joined;
}

std::string YouTubeResultsAddress(std::string_view base, std::string_view text, int queryType, int page) {
    return platform::format(
        "%.*s/results?search_type=videos&search_sort=relevance&search_category=10&search_query=%s&page=%d",
        static_cast<int>(base.size()), base.data(), WordsPart(text, queryType).c_str(), page);
}

std::string GoogleResultsAddress(std::string_view base, std::string_view text, int queryType, int page) {
    std::string address = platform::format(
        "%.*s/search?q=%s+-inurl:(htm|html|php|pls|txt)+intitle:index.of+\"last+modified\"+(wma|mp3)&hl=en&",
        static_cast<int>(base.size()), base.data(), WordsPart(text, queryType).c_str());
    if (page != 1)
        address += platform::format("&start=%d", 10 * (page - 1));
    return address;
}

namespace {

// Characters with a meaning in the archive's query language.
std::string EscapeArchiveWord(std::string_view word) {
    std::string escaped;
    for (char c : word) {
        if (std::string_view("+-&|!(){}[]^\"~*?:\\/").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

std::string ArchiveQuery(std::string_view text, int queryType) {
    std::vector<std::string> words = SplitAtBlanks(text);
    if (words.empty())
        return {};
    std::string joiner = queryType == 4 ? " " : queryType == 2 ? " OR " : " AND ";
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty())
            joined += joiner;
        joined += EscapeArchiveWord(word);
    }
    std::string wordsPart = queryType == 4 ? "\"" + joined + "\"" : "(" + joined + ")";
    return wordsPart + " AND mediatype:audio";
}

std::string ArchiveSearchAddress(std::string_view base, std::string_view text, int queryType, int page) {
    return platform::format("%.*s/advancedsearch.php?q=%s&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=%d"
                            "&output=json",
                            static_cast<int>(base.size()), base.data(),
                            http::PercentEncode(ArchiveQuery(text, queryType)).c_str(), page);
}

std::string ArchiveMetadataAddress(std::string_view base, std::string_view identifier) {
    return std::string(base) + "/metadata/" + std::string(identifier);
}

}  // namespace query
