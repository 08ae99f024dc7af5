#pragma once
// The URLs a fetch accepts: http or https, at most 2047 characters, with a
// host and a request target of at most 1023 characters each.

#include <cstdint>
#include <string>

namespace http {

struct CheckedUrl {
    std::string url;          // the URL to request; empty when refused
    std::uint32_t error = 0;  // internet error number when refused
};

// Checks url and prepares it for the request: spaces are sent as %20, and a
// user name, password or fragment written in it is dropped (never sent).
CheckedUrl checkUrl(const std::string& url);

}  // namespace http
