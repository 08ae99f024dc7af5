#pragma once
// Where an address points: into this machine or a private network, or out to
// the public internet. Files that strangers name must not make a worker fetch
// from a service on the user's own machine or local network.

#include <string>
#include <string_view>

namespace http {

// True for a host (as an address names it: a name, a dotted IPv4 address or a
// bracketed IPv6 address) on a loopback, private, link-local or unspecified
// network: 127/8, 10/8, 172.16/12, 192.168/16, 169.254/16, 0/8, ::, ::1,
// fc00::/7, fe80::/10, IPv4 addresses mapped into IPv6, and "localhost" with
// every name under it. Names are not resolved.
bool IsLocalNetworkHost(std::string_view host);

// IsLocalNetworkHost of the address's host, as the fetch would read it (so
// "http://2130706433/" is 127.0.0.1). An address whose host cannot be read
// counts as local: nothing may be fetched from it.
bool IsLocalNetworkAddress(const std::string& url);

// The host of an address as the fetch reads it, lower case; empty when the
// address cannot be read.
std::string AddressHost(const std::string& url);

}  // namespace http
