/*
 * Builds the request addresses for four search services from a base address, the user's text and a
 * query type: 2 for any word, 4 for an exact phrase, anything else for all words. YouTube and
 * Google share WordsPart, which encodes word by word and adds operators that are already encoded.
 * The archive and Openverse first get a plain query in their own syntax, which is then encoded as
 * a whole. Paths begin with "/", so a base is expected without a trailing slash.
 */
#include "query/addresses.h"

#include "query/text_scan.h"

#include "http/url.h"

#include "platform/format.h"

#include <cstring>

namespace query {

std::vector<std::string> SplitAtBlanks(std::string_view text) { return SplitAtRuns(text, ' '); }

std::string WordsPart(std::string_view text, int queryType) {
    // The joiner and the brackets or quotes added below are already in encoded form; encoding the
    // result again would spoil them. Text without words still gets its frame: type 4 then gives
    // "+%22+%22".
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
    // A string_view need not end in a null byte, so the base is printed with an explicit length.
    return platform::format(
        "%.*s/results?search_type=videos&search_sort=relevance&search_category=10&search_query=%s&page=%d",
        static_cast<int>(base.size()), base.data(), WordsPart(text, queryType).c_str(), page);
}

std::string GoogleResultsAddress(std::string_view base, std::string_view text, int queryType, int page) {
    std::string address = platform::format(
        "%.*s/search?q=%s+-inurl:(htm|html|php|pls|txt)+intitle:index.of+\"last+modified\"+(wma|mp3)&hl=en&",
        static_cast<int>(base.size()), base.data(), WordsPart(text, queryType).c_str());
    // Results are counted in tens from 0: page 2 starts at 10, page 3 at 20. Page 1 needs no
    // start.
    if (page != 1)
        address += platform::format("&start=%d", 10 * (page - 1));
    return address;
}

// The extern declaration in the header gives this constant external linkage; a const pointer would
// otherwise be local to this source file.
const char* const kArchiveFilter =
    "(mediatype:audio OR mediatype:etree) AND NOT access-restricted-item:true AND NOT collection:(librivoxaudio OR "
    "audio_bookspoetry OR podcasts OR oldtimeradio OR audio_religion)";

namespace {

// Characters with a meaning in the archive's query language get a "\"; "<"
// and ">" (ranges) have no escape that every parser reads, so they go.
std::string EscapeArchiveWord(std::string_view word) {
    std::string escaped;
    // Lowering comes first, so a typed "OR" becomes the plain word "or". "Rock&Roll" comes out as
    // "rock\&roll", and a word made only of "<" and ">" comes out empty.
    for (char c : LowerAscii(word)) {
        if (c == '<' || c == '>')
            continue;
        if (std::string_view("+-&|!(){}[]^\"~*?:\\/=").find(c) != std::string_view::npos)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The words of the text as Openverse's query syntax would not read them as operators.
std::vector<std::string> OpenverseWords(std::string_view text) {
    // Operators become blanks before the split, so "hip-hop" gives the two words "hip" and "hop".
    std::string plain(text);
    for (char& c : plain)
        if (std::string_view("+|-\"*()~\\").find(c) != std::string_view::npos)
            c = ' ';
    return SplitAtBlanks(plain);
}

}  // namespace

std::string ArchiveQuery(std::string_view text, int queryType) {
    std::vector<std::string> words;
    // Words left empty by escaping are skipped, otherwise the query would contain an operator with
    // nothing beside it.
    for (const std::string& word : SplitAtBlanks(text))
        if (std::string escaped = EscapeArchiveWord(word); !escaped.empty())
            words.push_back(escaped);
    if (words.empty())
        return {};
    std::string joiner = queryType == 4 ? " " : queryType == 2 ? " OR " : " AND ";
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty())
            joined += joiner;
        joined += word;
    }
    // The brackets keep the filter applied to every alternative: "Blue Sky" with type 2 gives
    // "(blue OR sky) AND " and the filter.
    std::string wordsPart = queryType == 4 ? "\"" + joined + "\"" : "(" + joined + ")";
    return wordsPart + " AND " + kArchiveFilter;
}

std::string ArchiveSearchAddress(std::string_view base, std::string_view text, int queryType, int page, int rows) {
    return platform::format("%.*s/advancedsearch.php?q=%s&fl[]=identifier&fl[]=title&fl[]=creator&rows=%d&page=%d"
                            "&output=json",
                            static_cast<int>(base.size()), base.data(),
                            http::PercentEncode(ArchiveQuery(text, queryType)).c_str(), rows, page);
}

std::string ArchiveMetadataAddress(std::string_view base, std::string_view identifier) {
    // Identifiers that pass IsArchiveIdentifier hold only letters, digits, "-", "_" and ".", none
    // of which needs encoding.
    return std::string(base) + "/metadata/" + std::string(identifier);
}

std::string OpenverseQuery(std::string_view text, int queryType) {
    constexpr size_t kLongest = 200;
    std::string joiner = queryType == 2 ? " | " : " ";
    std::string quote = queryType == 4 ? "\"" : "";
    std::string joined;
    for (const std::string& word : OpenverseWords(text)) {
        std::string longer = joined.empty() ? word : joined + joiner + word;
        // The limit applies to the query before percent-encoding and includes both quotes, so a
        // phrase has 198 bytes for its words. The first word that does not fit ends the loop, even
        // if a later one would fit; if that is the very first word, the query is empty.
        if (longer.size() + 2 * quote.size() > kLongest)
            break;
        joined = std::move(longer);
    }
    return joined.empty() ? joined : quote + joined + quote;
}

std::string OpenverseSearchAddress(std::string_view base, std::string_view text, int queryType, int page) {
    return platform::format("%.*s/v1/audio/?q=%s&category=music&page_size=20&page=%d", static_cast<int>(base.size()),
                            base.data(), http::PercentEncode(OpenverseQuery(text, queryType)).c_str(), page);
}

}  // namespace query
