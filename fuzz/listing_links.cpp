// A directory listing, read as the crawl reads it: the page from its work file,
// its links one after the other, and for each the title, full address and word
// match the crawl gives it. The page's first block is also put to the page test
// that tells a listing from a media file.

#include "support/fuzz_support.h"

#include "http/web_page.h"
#include "query/links.h"
#include "query/page_scan.h"
#include "query/text_scan.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view kPageAddress = "http://127.0.0.1:1/music/blue/";
constexpr size_t kFirstBlock = 4096;

// The single-byte separators of a link's words, the blank aside.
constexpr std::string_view kSeparators = "^!\"$%&/()=?`\\][{@*'_:;+#-.,~";

void checkLink(const std::string& link) {
    std::string title = query::LinkTitle(link);
    fuzz::check(!title.starts_with(' ') && !title.ends_with(' ') && title.find("  ") == std::string::npos,
                "a link title is words joined by single blanks");
    fuzz::check(title.find_first_of(kSeparators) == std::string::npos && title.find("\xC2\xA7") == std::string::npos &&
                    title.find("\xC2\xB4") == std::string::npos,
                "a link title holds no separator");

    std::string full = query::FullAddress(link, kPageAddress);
    fuzz::check(full.ends_with(link), "a full address ends with its link");
    std::string address = query::WithQuotesEncoded(full);
    fuzz::check(address.find('\'') == std::string::npos, "an address as fetched holds no single quote");

    for (const char* words : {"blue moon", "moon", "live mp3"}) {
        fuzz::check(!query::WordMatch(link, words, 1) || query::WordMatch(link, words, 2),
                    "a link that has every word has any word");
    }
}

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputFile file(data, size);
    std::optional<std::string> page = query::ReadPage(file.devicePath());
    fuzz::check(page.has_value(), "the page's work file reads");

    std::string_view firstBlock = std::string_view(*page).substr(0, kFirstBlock);
    bool webPage = http::IsWebPage(firstBlock);
    fuzz::check(webPage == http::IsWebPage(query::LowerAscii(firstBlock)) &&
                    webPage == http::IsWebPage(upperAscii(firstBlock)),
                "the page test is blind to letter case");

    size_t cursor = 0;
    while (std::optional<std::string> link = query::NextListingLink(*page, cursor)) {
        fuzz::check(cursor <= page->size(), "the cursor stays on the page");
        fuzz::check(!link->empty() && page->find(*link) != std::string::npos, "a link is text of the page");
        fuzz::check(link->find('"') == std::string::npos, "a link ends at its quote");
        checkLink(*link);
    }
    return 0;
}
