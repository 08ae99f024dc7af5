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

}  // namespace query
