/*
 * Checks how an address is classed as local or public, and how its host is picked out of it. A
 * table of addresses runs through one parameterised test, each row as a test of its own, and a
 * plain test pins the extracted host text. Text that cannot be read as an address, the empty
 * string included, counts as local.
 */
#include "http/network_kind.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    const char* url;
    bool local;
};

class NetworkKind : public ::testing::TestWithParam<AddressCase> {};

TEST_P(NetworkKind, TellsLocalAndPrivateNetworksFromThePublicOne) {
    // The address goes into the message because gtest names the instances by index, not by value.
    EXPECT_EQ(http::IsLocalNetworkAddress(GetParam().url), GetParam().local) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, NetworkKind,
    ::testing::Values(
        // Loopback, private, link-local and unspecified, in every spelling the fetch reads.
        AddressCase{"http://127.0.0.1:22/", true}, AddressCase{"http://127.9.8.7/x.mp3", true},
        AddressCase{"http://localhost/x.mp3", true}, AddressCase{"http://LOCALHOST./x", true},
        AddressCase{"http://a.localhost/x", true}, AddressCase{"http://0.0.0.0/", true},
        AddressCase{"http://10.0.0.1/", true}, AddressCase{"http://172.16.0.1/", true},
        AddressCase{"http://172.31.255.255/", true}, AddressCase{"http://192.168.1.1/", true},
        AddressCase{"http://169.254.169.254/latest/", true}, AddressCase{"http://[::1]:8080/", true},
        AddressCase{"http://[::]/", true}, AddressCase{"http://[fc00::1]/", true},
        AddressCase{"http://[fd12:3456::1]/", true}, AddressCase{"http://[fe80::1]/", true},
        AddressCase{"http://[::ffff:127.0.0.1]/", true}, AddressCase{"http://[::ffff:10.1.2.3]/", true},
        AddressCase{"http://2130706433/", true}, AddressCase{"http://0x7f.1/", true},
        AddressCase{"http://017700000001/", true}, AddressCase{"not an address", true},
        AddressCase{"", true},
        // Public addresses and names.
        AddressCase{"https://ia800300.us.archive.org/1/items/x/a.mp3", false},
        AddressCase{"http://172.32.0.1/", false}, AddressCase{"http://172.15.255.255/", false},
        AddressCase{"http://11.0.0.1/", false}, AddressCase{"http://192.169.0.1/", false},
        AddressCase{"http://169.253.0.1/", false}, AddressCase{"http://[2001:db8::1]/", false},
        AddressCase{"http://[::ffff:8.8.8.8]/", false}, AddressCase{"http://localhost.example.org/", false},
        AddressCase{"https://cdn.freesound.org/previews/1/1.mp3", false}));

TEST(NetworkKind, ReadsTheHostAsTheFetchWould) {
    // Scheme, user info and port are dropped and the host is lower-cased; an IPv6 host keeps its
    // brackets.
    EXPECT_EQ(http::AddressHost("HTTPS://User:pw@IA800300.US.Archive.org:443/x"), "ia800300.us.archive.org");
    EXPECT_EQ(http::AddressHost("http://[::1]:80/"), "[::1]");
    EXPECT_EQ(http::AddressHost("::"), "");
}

}  // namespace
