/*
 * Reads a search answer into storable results and a flag that tells the caller to stop paging.
 * ReadOpenverseAnswer checks the frame of the answer, and ReadResult judges each entry alone, so
 * an unfit entry is dropped without costing the page.
 */
#include "query/openverse_answers.h"

#include "query/json_reading.h"
#include "query/links.h"
#include "query/text_scan.h"
#include "query/title_text.h"

#include <array>

namespace query {
namespace {

bool IsWebAddress(std::string_view url) {
    std::string start = LowerAscii(url.substr(0, 8));
    return start.starts_with("http://") || start.starts_with("https://");
}

std::optional<OpenverseResult> ReadResult(const Json& entry) {
    const std::string* url = StringMember(entry, "url");
    const std::string* filetype = StringMember(entry, "filetype");
    // The null tests stand before the dereferences they guard, so their order must stay.
    if (!url || !IsWebAddress(*url) || !filetype || !IsPlayableAudioType(*filetype) || IsTrue(Member(entry, "mature")))
        return std::nullopt;
    std::string title = TextMember(entry, "title");
    if (title.empty()) {
        // The words of the file's name, without its query and extension.
        std::string name = url->substr(url->rfind('/') + 1);
        // The query goes first, so that a dot in it is not taken for the start of the extension:
        // "Blue%20Moon.mp3?v=1.2" becomes "Blue%20Moon.mp3", then "Blue Moon".
        name = name.substr(0, name.find('?'));
        title = LinkTitle(name.substr(0, name.rfind('.')));
    }
    std::string creator = TextMember(entry, "creator");
    // Without a creator the title stands alone, with no leading dash.
    return OpenverseResult{*url, StrangerTitle(creator.empty() ? title : creator + " - " + title),
                           SizeMember(entry, "filesize"), LowerAscii(*filetype)};
}

}  // namespace

// Compares whole names regardless of case: "MP3" passes, "mp34" does not.
bool IsPlayableAudioType(std::string_view filetype) {
    static constexpr std::array<std::string_view, 12> kTypes{"mp3", "ogg", "oga", "opus", "flac", "wav",
                                                             "m4a", "aac", "wma", "mid", "midi", "ra"};
    std::string lower = LowerAscii(filetype);
    for (std::string_view type : kTypes)
        if (lower == type)
            return true;
    return false;
}

std::optional<OpenverseAnswer> ReadOpenverseAnswer(std::string_view text, std::size_t pageSize, std::string& error) {
    std::optional<Json> answer = ParseAnswer(text, error);
    if (!answer)
        return std::nullopt;
    const Json* results = Member(*answer, "results");
    if (!results || !results->is_array()) {
        error = "no list of results";
        return std::nullopt;
    }
    OpenverseAnswer read;
    for (std::size_t n = 0; n < results->size() && n < pageSize; ++n)
        if (std::optional<OpenverseResult> result = ReadResult((*results)[n]))
            read.results.push_back(std::move(*result));
    const Json* page = Member(*answer, "page");
    const Json* pageCount = Member(*answer, "page_count");
    // Counts the raw list, not the kept results, so dropped entries do not end the search early.
    // With a page size of 20, 19 entries mean last; 20 entries on page 2 of 5 do not. If either
    // page number is missing or no integer, only a short list decides.
    read.last = results->size() < pageSize ||
                (page && pageCount && page->is_number_integer() && pageCount->is_number_integer() &&
                 page->get<std::int64_t>() >= pageCount->get<std::int64_t>());
    return read;
}

}  // namespace query
