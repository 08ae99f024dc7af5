#include "http/redirect.h"

#include "http/network_kind.h"
#include "http/url.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace http {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// The Location value read against the address that gave it ("/b.mp3", "../b",
// "//host/b" and full addresses alike); nullopt when it cannot be read.
std::optional<std::string> Resolved(const std::string& from, std::string_view location) {
    // libcurl reads C strings: a zero or control byte would end or change the value.
    bool control = std::any_of(location.begin(), location.end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (location.empty() || control)
        return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    if (!url || curl_url_set(url.get(), CURLUPART_URL, from.c_str(), flags) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, std::string(location).c_str(), flags) != CURLUE_OK)
        return std::nullopt;
    char* text = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &text, 0) != CURLUE_OK)
        return std::nullopt;
    std::string out = text;
    curl_free(text);
    return out;
}

}  // namespace

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::optional<std::string> RedirectTarget(const std::string& from, std::string_view location) {
    std::optional<std::string> target = Resolved(from, location);
    // The address check refuses every scheme but http and https.
    if (!target || CheckUrl(*target).error != 0)
        return std::nullopt;
    if (!IsLocalNetworkAddress(from) && IsLocalNetworkAddress(*target))
        return std::nullopt;
    return target;
}

}  // namespace http
