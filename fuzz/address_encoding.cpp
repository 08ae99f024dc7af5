// The encoders and the addresses built from a stranger's text: the words of a
// search (typed by the user, matched against pages), an id or token taken from
// a page, an archive identifier. Each address stays on the service and path it
// was built for, and the encoded text decodes back to the text.

#include "support/fuzz_support.h"

#include "http/url.h"
#include "http/video_addresses.h"
#include "query/addresses.h"
#include "query/archive_answers.h"

#include <string>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text an encoding stands for; nullopt when a "%" starts no "%XX" with
// upper-case hex digits, or a byte outside "%XX" is one that must be encoded.
std::optional<std::string> decoded(std::string_view encoded, bool (*mustEncode)(unsigned char)) {
    std::string text;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            if (mustEncode(static_cast<unsigned char>(encoded[i])))
                return std::nullopt;
            text += encoded[i];
            continue;
        }
        int high = i + 2 < encoded.size() ? hexValue(encoded[i + 1]) : -1;
        int low = i + 2 < encoded.size() ? hexValue(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

bool changesAnAddress(unsigned char c) { return c < 0x20 || c >= 0x7F || std::string_view("&#%+?").find(c) != std::string_view::npos; }

bool isReservedOrSlash(unsigned char c) {
    bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("-._~/").find(c) != std::string_view::npos;
    return !unreserved;
}

// An address built on the service, when the fetch accepts it, starts with prefix.
void checkStaysOn(const std::string& address, const std::string& prefix, const char* invariant) {
    http::CheckedUrl checked = http::CheckUrl(address);
    fuzz::check(checked.error != 0 || checked.url.starts_with(prefix), invariant);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    const std::string service(fuzz::kService);

    std::string forAddress = http::EncodeForAddress(text);
    fuzz::check(decoded(forAddress, changesAnAddress) == text, "a value encoded for an address decodes back");
    std::string encoded = http::PercentEncode(text, "/");
    fuzz::check(decoded(encoded, isReservedOrSlash) == text, "a percent-encoded value decodes back");

    for (int type : {1, 2, 4}) {
        checkStaysOn(query::YouTubeResultsAddress(service, text, type, 1), service + "/results?",
                     "search words stay in the query of the video search");
        checkStaysOn(query::GoogleResultsAddress(service, text, type, 2), service + "/search?q=",
                     "search words stay in the query of the web search");
        checkStaysOn(query::ArchiveSearchAddress(service, text, type, 1, 20), service + "/advancedsearch.php?q=",
                     "search words stay in the query of the archive search");
        checkStaysOn(query::OpenverseSearchAddress(service, text, type, 1), service + "/v1/audio/?q=",
                     "search words stay in the query of the Openverse search");
        fuzz::check(query::OpenverseQuery(text, type).size() <= 200, "Openverse's query stays within 200 bytes");
    }
    checkStaysOn(http::WatchPageAddress(service, text), service + "/watch?v=",
                 "an id stays in the query of its watch page");
    checkStaysOn(http::VideoRequestAddress(service, text, text), service + "/get_video?video_id=",
                 "an id and token stay in the query of the video request");
    if (query::IsArchiveIdentifier(text)) {
        std::string metadata = query::ArchiveMetadataAddress(service, text);
        http::CheckedUrl checked = http::CheckUrl(metadata);
        fuzz::check(checked.error != 0 || checked.url == metadata,
                    "an archive identifier names an item description as it is");
    }
    return 0;
}
