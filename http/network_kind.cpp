/*
 * Judges from its spelling alone whether an address points into this machine or a private network.
 * IsLocalNetworkAddress lets AddressHost parse the URL with libcurl and hands the host to
 * IsLocalNetworkHost, which tries names first, then bracketed IPv6, then IPv4. A URL that cannot
 * be read travels on as an empty host, which counts as local.
 */
#include "http/network_kind.h"

#include <arpa/inet.h>
#include <array>
#include <cctype>
#include <cstdint>
#include <curl/curl.h>
#include <memory>

namespace http {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

bool IsLocalIpv4(std::uint32_t address) {
    auto in = [address](std::uint32_t net, int bits) { return (address >> (32 - bits)) == (net >> (32 - bits)); };
    return in(0x00000000, 8) || in(0x7F000000, 8) || in(0x0A000000, 8) || in(0xAC100000, 12) ||
           in(0xC0A80000, 16) || in(0xA9FE0000, 16);
}

bool IsLocalIpv6(const std::array<unsigned char, 16>& a) {
    bool zeroTo10 = true;
    for (int i = 0; i < 10; ++i)
        zeroTo10 = zeroTo10 && a[i] == 0;
    // ::ffff:a.b.c.d and the old ::a.b.c.d carry an IPv4 address.
    if (zeroTo10 && ((a[10] == 0xFF && a[11] == 0xFF) || (a[10] == 0 && a[11] == 0))) {
        std::uint32_t v4 = std::uint32_t(a[12]) << 24 | std::uint32_t(a[13]) << 16 | std::uint32_t(a[14]) << 8 | a[15];
        // :: and ::1 fall in here as 0.0.0.0 and 0.0.0.1, both local.
        return IsLocalIpv4(v4);
    }
    // The masks cover fc and fd as first byte, and fe80 up to febf.
    return (a[0] & 0xFE) == 0xFC || (a[0] == 0xFE && (a[1] & 0xC0) == 0x80);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool IsLocalNetworkHost(std::string_view host) {
    std::string name = Lower(host);
    // "localhost." names the same host as "localhost", so final dots go before any comparison.
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    if (name.empty())
        return true;
    if (name == "localhost" || name.ends_with(".localhost"))
        return true;
    if (name.front() == '[' && name.back() == ']') {
        std::string inner = name.substr(1, name.size() - 2);
        // A zone ("fe80::1%eth0") names a link: local whatever the address.
        if (inner.find('%') != std::string::npos)
            return true;
        std::array<unsigned char, 16> bytes{};
        // Brackets around something that is no IPv6 address count as local too.
        return inet_pton(AF_INET6, inner.c_str(), bytes.data()) != 1 || IsLocalIpv6(bytes);
    }
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
        return IsLocalIpv4(ntohl(v4.s_addr));
    // Any other name counts as public, since nothing is looked up.
    return false;
}

std::string AddressHost(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return {};
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    std::string out = Lower(host);
    curl_free(host);
    return out;
}

bool IsLocalNetworkAddress(const std::string& url) { return IsLocalNetworkHost(AddressHost(url)); }

}  // namespace http
