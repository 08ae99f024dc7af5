#pragma once
// The URLs a fetch accepts: http or https, at most 2047 characters, with a
// host and a request target of at most 1023 characters each.

#include <cstdint>
#include <string>
#include <string_view>

namespace http {

struct CheckedUrl {
    std::string url;          // the URL to request; empty when refused
    std::uint32_t error = 0;  // internet error number when refused
};

// Checks url and prepares it for the request: spaces are sent as %20, and a
// user name, password or fragment written in it is dropped (never sent).
CheckedUrl CheckUrl(const std::string& url);

// A value taken from a page as it goes into an address's query: as it is,
// except "&", "#", "%", "+", "?", control and non-ASCII bytes, which would
// change the address and are percent-encoded ("a&b" gives "a%26b").
std::string EncodeForAddress(std::string_view value);

// Every byte percent-encoded except ASCII letters, digits, "-", ".", "_", "~"
// and the characters of keep ("a b/c" with keep "/" gives "a%20b/c").
std::string PercentEncode(std::string_view value, std::string_view keep = {});

}  // namespace http
