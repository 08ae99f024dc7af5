// Which redirects a media download follows, and what it keeps of them.

#include "http/redirect.h"

#include "fetch_fixture.h"

#include <optional>
#include <string>

namespace {

TEST(RedirectTarget, FollowsHttpAndHttpsButNeverFromAPublicAddressToALocalOne) {
    struct Case {
        const char* from;
        const char* location;
        const char* target;  // nullptr: not followed
    } cases[] = {
        // Read relative to the address that answered.
        {"http://music.example.org/a/song.mp3", "https://cdn.example.org/s.mp3", "https://cdn.example.org/s.mp3"},
        {"http://music.example.org/a/song.mp3", "/b/song.mp3", "http://music.example.org/b/song.mp3"},
        {"http://music.example.org/a/song.mp3", "other.mp3", "http://music.example.org/a/other.mp3"},
        {"http://music.example.org/a/b/song.mp3", "../c.mp3", "http://music.example.org/a/c.mp3"},
        {"https://music.example.org/a", "//data.example.org/x.ogg", "https://data.example.org/x.ogg"},
        {"http://music.example.org/a", "HTTPS://Data.Example.org/x.ogg", "https://Data.Example.org/x.ogg"},
        // Local to local (the tests' server, a mirror at home) and local to public are allowed.
        {"http://127.0.0.1:8080/a.mp3", "/b.mp3", "http://127.0.0.1:8080/b.mp3"},
        {"http://192.168.1.2/a.mp3", "http://10.0.0.3/b.mp3", "http://10.0.0.3/b.mp3"},
        {"http://localhost/a.mp3", "https://cdn.example.org/b.mp3", "https://cdn.example.org/b.mp3"},
        // From a public address to a loopback, private or link-local one, in any spelling.
        {"http://music.example.org/a.mp3", "http://127.0.0.1/admin", nullptr},
        {"http://music.example.org/a.mp3", "http://localhost:631/", nullptr},
        {"http://music.example.org/a.mp3", "http://2130706433/", nullptr},
        {"http://music.example.org/a.mp3", "http://0x7f.1/", nullptr},
        {"http://music.example.org/a.mp3", "http://10.1.2.3/x.mp3", nullptr},
        {"http://music.example.org/a.mp3", "http://192.168.0.1/", nullptr},
        {"http://music.example.org/a.mp3", "http://169.254.169.254/latest/meta-data/", nullptr},
        {"http://music.example.org/a.mp3", "http://[::1]/", nullptr},
        {"http://music.example.org/a.mp3", "http://[fe80::1]/", nullptr},
        {"http://music.example.org/a.mp3", "http://[::ffff:192.168.0.1]/", nullptr},
        {"http://8.8.8.8/a.mp3", "http://0.0.0.0:22/", nullptr},
        // Other schemes, and what the address check refuses.
        {"http://music.example.org/a.mp3", "file:///etc/passwd", nullptr},
        {"http://127.0.0.1/a.mp3", "file:///etc/passwd", nullptr},
        {"http://127.0.0.1/a.mp3", "ftp://127.0.0.1/song.mp3", nullptr},
        {"http://music.example.org/a.mp3", "gopher://music.example.org/", nullptr},
        {"http://music.example.org/a.mp3", "javascript:alert(1)", nullptr},
        {"http://music.example.org/a.mp3", "", nullptr},
        {"http://music.example.org/a.mp3", "http://", nullptr},
        {"http://music.example.org/a.mp3", "/a.mp3\r\nX-Injected: 1", nullptr},
    };
    for (const Case& c : cases) {
        std::optional<std::string> target = http::RedirectTarget(c.from, c.location);
        // A refusal is turned into a text that no address can equal, so one comparison covers both
        // outcomes and a null target is never used as a string.
        EXPECT_EQ(target.value_or("(not followed)"), c.target ? c.target : "(not followed)")
            << c.from << " -> " << c.location;
    }
    // One slash, 1100 letters and ".mp3" make 1105 characters; a value this long is refused, not
    // shortened.
    std::string tooLong = "/" + std::string(1100, 'a') + ".mp3";
    EXPECT_EQ(http::RedirectTarget("http://music.example.org/a.mp3", tooLong), std::nullopt);
    // The length 6 is given because a string_view made from the bare literal would stop at the
    // zero byte and pass "/ok", a harmless relative address.
    EXPECT_EQ(http::RedirectTarget("http://music.example.org/a.mp3", std::string_view("/ok\0/x", 6)), std::nullopt)
        << "a zero byte inside the value must not cut it short";
}

// A media download: the whole body, the answer's outputs, redirects followed.
struct MediaFetch {
    http::FetchResult result;
    std::int32_t contentLength = 0;
    std::uint32_t bytes = 0;
};

class RedirectFetch : public FetchTest {
protected:
    MediaFetch fetchMedia(const std::string& path) {
        MediaFetch fetch;
        http::FetchOptions options = quick();
        // The limit is raised here alone; the page and probe requests further down run without it
        // and get their 302 back.
        options.maxRedirects = http::kMaxMediaRedirects;
        fetch.result = http::Fetch(server().url(path), kBody, kHeader, &fetch.contentLength, &fetch.bytes, 1, -1,
                                   options);
        return fetch;
    }
};

// Each redirect followed costs one request and the kept answer one more, so /chain-5 makes 5 + 1 =
// 6. /chain-6 makes 6 as well: five redirects are followed, and the sixth request's answer, itself
// a 302, is the one kept. /to-file and /to-ftp stop after one request because their targets are
// refused.
TEST_F(RedirectFetch, AMediaDownloadFollowsUpToFiveRedirectsAndKeepsTheLastAnswer) {
    struct Case {
        const char* path;
        int status;         // of the answer kept
        const char* body;   // nullptr: the 5,000,000 pattern bytes
        std::size_t requests;
    } cases[] = {
        {"/found", 200, "hello", 2},
        {"/chain-5", 200, "hello", 6},  // 308, 307, 303, 301 (relative) and 302
        {"/moved/to-pattern", 200, nullptr, 2},
        {"/chain-6", 302, "1", 6},      // the sixth redirect is not followed
        {"/loop", 302, "round and round", 6},
        {"/to-file", 302, "moved", 1},
        {"/to-ftp", 302, "moved", 1},
        {"/no-location", 302, "moved, but where", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        removeFiles();
        // The server's list of requests keeps growing from case to case, so only the difference
        // from here belongs to this one.
        std::size_t before = server().requests().size();

        MediaFetch fetch = fetchMedia(c.path);

        // A redirect that is not followed is no failure: the 302 and its body are delivered like
        // any other answer.
        EXPECT_EQ(fetch.result.code, http::kFetchOk);
        EXPECT_EQ(fetch.result.httpStatus, c.status);
        EXPECT_EQ(server().requests().size() - before, c.requests);
        std::string expected = c.body ? c.body : httptest::patternBody(5000000);
        // EXPECT_TRUE keeps gtest from printing two strings of 5,000,000 bytes on a mismatch; the
        // size alone is reported.
        EXPECT_TRUE(body() == expected) << body().value_or("(no body)").size() << " bytes";
        // The outputs and the header file are the kept answer's, not a sum over the hops.
        EXPECT_EQ(fetch.bytes, expected.size());
        EXPECT_EQ(fetch.contentLength, static_cast<std::int32_t>(expected.size()));
        // The header file must begin with the kept answer's status line. Had the hops been written
        // one after another, /found would begin with its 302 instead of the 200.
        EXPECT_TRUE(header().value_or("").starts_with("HTTP/1.1 " + std::to_string(c.status)));
    }
}

TEST_F(RedirectFetch, PagesProbesAndTheVideoRequestNeverFollowOne) {
    std::size_t before = server().requests().size();
    http::FetchResult page = fetchPage(server().url("/found"));
    std::int32_t contentLength = 0;
    std::uint32_t bytes = 0;
    http::FetchResult probe = http::Fetch(server().url("/found"), kBody, kHeader, &contentLength, &bytes, -1, 1, quick());

    EXPECT_EQ(page.httpStatus, 302);
    EXPECT_EQ(probe.httpStatus, 302);
    // Two fetches, two requests: a redirect followed by either of them would have added a third.
    EXPECT_EQ(server().requests().size(), before + 2);
}

TEST_F(RedirectFetch, ReportsTheContentTypeOfTheKeptAnswer) {
    EXPECT_EQ(fetchMedia("/found").result.contentType, "text/plain");
    EXPECT_EQ(fetchPage(server().url("/ok")).contentType, "text/plain");
    EXPECT_EQ(fetchPage(server().url("/missing")).contentType, "");
}

}  // namespace
