#pragma once
// Which redirects a media download follows. Download addresses of today's
// services move (http to https, a data server that moved, a download link
// that hands over to a storage host); pages, probes and the video request
// never follow one.

#include <optional>
#include <string>
#include <string_view>

namespace http {

// A media download follows at most this many redirects.
constexpr int kMaxMediaRedirects = 5;

// True for the statuses that name their target in Location: 301, 302, 303, 307, 308.
bool IsRedirectStatus(int status);

// The address a redirect from `from` leads to, with its Location value read
// relative to `from`; nullopt when it must not be followed: the target is not
// http or https, fails the fetch's address check, or leads from a public
// address to a loopback, private or link-local one (names are judged as
// written, not resolved). A local address may redirect to another local one
// (a mirror on the local network) and to a public one.
std::optional<std::string> RedirectTarget(const std::string& from, std::string_view location);

}  // namespace http
