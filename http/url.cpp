/*
 * Checks and rebuilds URLs before a fetch, and encodes values that are put into them. CheckUrl
 * applies its checks in order, and the first that fails decides the error number; on success it
 * returns the URL as libcurl writes it from the parsed parts, not the caller's string.
 * EncodeForAddress leaves spaces alone, because CheckUrl turns them into %20 later, while
 * PercentEncode escapes them unless keep holds one.
 */
#include "http/url.h"

#include "http/internet_error.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <string_view>
#include <strings.h>

namespace http {
namespace {

constexpr std::size_t kMaxUrl = 2047;
constexpr std::size_t kMaxPart = 1023;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the part so that libcurl's own string can be freed here. A part the URL lacks, such as a
// query, comes back empty, just as a failure does.
std::string UrlPart(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK)
        return {};
    std::string out = text;
    curl_free(text);
    return out;
}

std::string EncodeSpaces(const std::string& url) {
    std::string out;
    for (char c : url) {
        if (c == ' ')
            out += "%20";
        else
            out += c;
    }
    return out;
}

CheckedUrl Refused(std::uint32_t error) { return {{}, error}; }

void appendEscaped(std::string& out, unsigned char byte) {
    // Room for "%", two hex digits and the closing zero: byte 0x26 becomes "%26".
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
    out += escaped;
}

// libcurl refuses control characters itself, but reads the URL as a C string:
// a zero byte would end it there and another, shorter address be fetched.
bool HasControlCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// libcurl reads "http:/x" and "http:///x" as naming the host "x"; such a URL
// names no host at all.
bool NamesHost(const std::string& url, const std::string& scheme) {
    std::size_t start = scheme.size() + 3;
    return url.size() > start && url.compare(scheme.size(), 3, "://") == 0 &&
           std::string_view("/?#").find(url[start]) == std::string_view::npos;
}

}  // namespace

std::string EncodeForAddress(std::string_view value) {
    std::string out;
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || std::strchr("&#%+?", c))
            appendEscaped(out, byte);
        else
            out += c;
    }
    return out;
}

std::string PercentEncode(std::string_view value, std::string_view keep) {
    std::string out;
    for (char c : value) {
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          std::string_view("-._~").find(c) != std::string_view::npos;
        if (unreserved || keep.find(c) != std::string_view::npos)
            out += c;
        else
            appendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

CheckedUrl CheckUrl(const std::string& url) {
    if (url.size() > kMaxUrl || HasControlCharacter(url))
        return Refused(kErrInvalidUrl);
    UrlHandle parsed(curl_url());
    if (!parsed)
        return Refused(kErrInternal);
    // Without CURLU_PATH_AS_IS libcurl would fold "/a/../b" into "/b". No flag here allows spaces,
    // so they must be encoded before the parse.
    unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS;
    if (curl_url_set(parsed.get(), CURLUPART_URL, EncodeSpaces(url).c_str(), flags) != CURLUE_OK)
        return Refused(kErrInvalidUrl);

    std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    if (strcasecmp(scheme.c_str(), "http") != 0 && strcasecmp(scheme.c_str(), "https") != 0)
        return Refused(kErrUnrecognizedScheme);
    // Needs the caller's text, since the parsed form no longer shows how many slashes were
    // written.
    if (!NamesHost(url, scheme))
        return Refused(kErrInvalidUrl);
    std::string host = UrlPart(parsed.get(), CURLUPART_HOST);
    std::string target = UrlPart(parsed.get(), CURLUPART_PATH);
    if (std::string query = UrlPart(parsed.get(), CURLUPART_QUERY); !query.empty())
        target += "?" + query;
    // Measured with spaces already as %20: a path with 400 spaces takes over 1200 characters and
    // is refused, though the whole URL may pass kMaxUrl.
    if (host.empty() || host.size() > kMaxPart || target.size() > kMaxPart)
        return Refused(kErrInvalidUrl);

    // Setting a part to null removes it, so this must come before the URL is read back below.
    curl_url_set(parsed.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(parsed.get(), CURLUPART_FRAGMENT, nullptr, 0);
    return {UrlPart(parsed.get(), CURLUPART_URL), 0};
}

}  // namespace http
