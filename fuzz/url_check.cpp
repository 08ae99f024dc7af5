// The fetch's address check, given any text as an address: what it accepts is
// an http or https address it can ask for again unchanged.

#include "support/fuzz_support.h"

#include "http/url.h"

#include <strings.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string url(reinterpret_cast<const char*>(data), size);
    http::CheckedUrl checked = http::CheckUrl(url);
    if (checked.error != 0) {
        fuzz::check(checked.url.empty(), "a refused address gives no address");
        return 0;
    }
    fuzz::check(url.size() <= 2047, "an accepted address is at most 2047 characters");
    fuzz::check(!fuzz::hasControlCharacter(url), "an accepted address holds no control character");
    const std::string& prepared = checked.url;
    fuzz::check(!fuzz::hasControlCharacter(prepared) && prepared.find(' ') == std::string::npos,
                "a prepared address holds no control character or blank");
    fuzz::check(strncasecmp(prepared.c_str(), "http://", 7) == 0 || strncasecmp(prepared.c_str(), "https://", 8) == 0,
                "a prepared address is http or https");
    fuzz::check(prepared.find('#') == std::string::npos, "a prepared address carries no fragment");
    // Blanks sent as "%20" can make it longer than an address the check accepts.
    if (prepared.size() <= 2047) {
        // The reader decodes a percent-encoded host ("1%31" is "11") but reads
        // a numeric host in its usual form ("0.0.0.11") only on its next
        // reading: the same machine either way. From then on it stays.
        http::CheckedUrl again = http::CheckUrl(prepared);
        fuzz::check(again.error == 0, "a prepared address is accepted again");
        if (again.url.size() <= 2047) {
            http::CheckedUrl third = http::CheckUrl(again.url);
            fuzz::check(third.error == 0 && third.url == again.url,
                        "an address prepared twice is accepted again unchanged");
        }
    }
    return 0;
}
