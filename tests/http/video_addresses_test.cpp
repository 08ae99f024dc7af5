// The video service's addresses, as both workers build them.

#include "http/video_addresses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Encoded are '&', '+', '%', '#', '?', the control byte 0x01 and the bytes of a non-ASCII letter,
// but a space stays as it is: "caf\xC3\xA9 x" is sent as "caf%C3%A9 x".
TEST(VideoAddresses, IdsAndTokensAreSentEncodedWhereTheyWouldChangeTheAddress) {
    const std::string service = "http://video.test";
    struct Case {
        std::string id;
        std::string token;
        // Both expected values leave out the service address, which the checks put in front.
        std::string watchPage;
        std::string videoRequest;
    };
    const Case cases[] = {
        {"dQw4w9WgXcQ", "tsid-1", "/watch?v=dQw4w9WgXcQ", "/get_video?video_id=dQw4w9WgXcQ&t=tsid-1"},
        {"q&a+b", "a&b+c%d#e?", "/watch?v=q%26a%2Bb", "/get_video?video_id=q%26a%2Bb&t=a%26b%2Bc%25d%23e%3F"},
        {"caf\xC3\xA9 x", "t\x01", "/watch?v=caf%C3%A9 x", "/get_video?video_id=caf%C3%A9 x&t=t%01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(http::WatchPageAddress(service, c.id), service + c.watchPage) << c.id;
        EXPECT_EQ(http::VideoRequestAddress(service, c.id, c.token), service + c.videoRequest) << c.id;
    }
}

}  // namespace
