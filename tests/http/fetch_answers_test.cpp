// What a fetch saves of each kind of answer, and what it asks for.

#include "fetch_fixture.h"

#include <string>

namespace {

// One route and what its fetch must leave behind. The body is the decoded content, so the chunked
// answer lists its joined text, while the header block still names the transfer encoding and
// includes the closing empty line.
struct Answer {
    const char* path;
    int status;
    const char* body;
    const char* headerBlock;
};

// Every status but 401 and 407 is saved like a success: redirects are never
// followed, error pages are kept, and each fetch makes exactly one request.
const Answer kAnswers[] = {
    {"/ok", 200, "hello",
     "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\n"},
    {"/found", 302, "moved",
     "HTTP/1.1 302 Found\r\nLocation: /ok\r\nContent-Length: 5\r\nConnection: close\r\n\r\n"},
    {"/see-other", 303, "",
     "HTTP/1.1 303 See Other\r\nLocation: /ok\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
    {"/missing", 404, "<html>not here</html>",
     "HTTP/1.1 404 Not Found\r\nContent-Length: 21\r\nConnection: close\r\n\r\n"},
    {"/broken", 500, "<html>server error</html>",
     "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 25\r\nConnection: close\r\n\r\n"},
    {"/unsized", 200, "no length given", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"},
    {"/chunked", 200, "sent in small chunks",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"},
    {"/no-content", 204, "", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n"},
    // Lines that end in a bare line feed are saved with CR LF.
    {"/bare-lf", 200, "lines end in LF", "HTTP/1.1 200 OK\r\nContent-Length: 15\r\nConnection: close\r\n\r\n"},
};

// Runs all the answers against the suite's one server, so each round clears the files and compares
// request counts instead of expecting absolute ones.
TEST_F(FetchTest, SavesBodyAndRawHeaderBlockOfEveryAnswer) {
    for (const Answer& answer : kAnswers) {
        SCOPED_TRACE(answer.path);
        removeFiles();
        std::size_t before = server().requests().size();

        http::FetchResult result = fetchPage(server().url(answer.path));

        EXPECT_EQ(result.code, http::kFetchOk);
        EXPECT_EQ(result.platformError, 0u);
        EXPECT_EQ(result.httpStatus, answer.status);
        // A missing file reads as no value, which differs from an empty string: the 303 and 204
        // answers must still leave an empty body file.
        EXPECT_EQ(body(), answer.body);
        EXPECT_EQ(header(), answer.headerBlock);
        // For "/found" a second request would mean that its Location, "/ok", had been fetched too.
        EXPECT_EQ(server().requests().size(), before + 1);
    }
}

TEST_F(FetchTest, RedirectToFileUrlIsNeverRead) {
    std::size_t before = server().requests().size();

    http::FetchResult result = fetchPage(server().url("/to-file"));

    EXPECT_EQ(result.code, http::kFetchOk);
    EXPECT_EQ(result.httpStatus, 302);
    EXPECT_EQ(body(), "moved");
    // The line ends on both sides make this match one whole header line, and a missing header file
    // fails the check like an absent line.
    EXPECT_NE(header().value_or("").find("\r\nLocation: file:///etc/passwd\r\n"), std::string::npos);
    EXPECT_EQ(server().requests().size(), before + 1);
}

// The address mixes an upper-case scheme, a login, a space and a fragment. In the expected request
// the login and "#top" are gone, the space has become %20, and "=" and "&" stay as they are.
TEST_F(FetchTest, SendsAPlainHttp10GetWithoutCredentialsOrFragment) {
    std::string hostPort = "127.0.0.1:" + std::to_string(server().port());

    http::FetchResult result = fetchPage("HTTP://user:secret@" + hostPort + "/ok?q=blue moon&n=2#top");

    EXPECT_EQ(result.code, http::kFetchOk);
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(server().requests().empty());
    EXPECT_EQ(server().requests().back(), "GET /ok?q=blue%20moon&n=2 HTTP/1.0\r\n"
                                    "Host: " + hostPort + "\r\n"
                                    "User-Agent: MS Internet Explorer 6\r\n"
                                    "Accept: */*\r\n\r\n");
}

// The order matters: the fetch with its own agent comes first, so the plain one after it shows
// that the setting does not carry over.
TEST_F(FetchTest, AServiceMayBeSentItsOwnUserAgent) {
    http::FetchOptions options = quick();
    options.userAgent = "TunescoutQuery/9.9";

    ASSERT_EQ(fetchPage(server().url("/ok"), options).code, http::kFetchOk);
    ASSERT_EQ(fetchPage(server().url("/ok")).code, http::kFetchOk);

    std::vector<std::string> requests = server().requests();
    ASSERT_GE(requests.size(), 2u);
    // The log is shared by the suite, so the two fetches are found by counting from its end.
    EXPECT_NE(requests[requests.size() - 2].find("\r\nUser-Agent: TunescoutQuery/9.9\r\n"), std::string::npos);
    EXPECT_NE(requests.back().find("\r\nUser-Agent: MS Internet Explorer 6\r\n"), std::string::npos)
        << "the next fetch without one sends the usual User-Agent";
}

// The files are not removed between the two cases; none may exist after either, so there is
// nothing to clear.
TEST_F(FetchTest, AuthenticationAnswersLeaveNoFiles) {
    struct Case {
        const char* path;
        int code;
    };
    for (Case c : {Case{"/auth", http::kFetchAuth}, Case{"/proxy-auth", http::kFetchProxyAuth}}) {
        SCOPED_TRACE(c.path);
        http::FetchResult result = fetchPage(server().url(c.path));

        EXPECT_EQ(result.code, c.code);
        EXPECT_FALSE(platform::fileExists(kBody));
        EXPECT_FALSE(platform::fileExists(kHeader));
    }
}

// The limit counts the whole block with its closing empty line. One byte more gives the same code
// as a 407 answer and leaves neither file, whether the excess comes from many bytes or a single
// long line.
TEST_F(FetchTest, HeaderBlockOfUpTo16536BytesIsAccepted) {
    struct Case {
        const char* path;
        int code;
    };
    const Case cases[] = {
        {"/header-16536", http::kFetchOk},
        {"/header-16537", http::kFetchProxyAuth},
        {"/header-100k", http::kFetchProxyAuth},
        {"/header-line-200k", http::kFetchProxyAuth},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The accepted case leaves both files, which would fail the absence checks of the cases
        // after it.
        removeFiles();
        http::FetchResult result = fetchPage(server().url(c.path));

        EXPECT_EQ(result.code, c.code);
        if (c.code == http::kFetchOk) {
            // Guards the two dereferences below, which are undefined when the header file is
            // missing.
            ASSERT_TRUE(header());
            EXPECT_EQ(header()->size(), 16536u);
            EXPECT_TRUE(header()->ends_with("\r\n\r\n"));
            EXPECT_EQ(body(), "fits");
        } else {
            EXPECT_FALSE(platform::fileExists(kBody));
            EXPECT_FALSE(platform::fileExists(kHeader));
        }
    }
}

}  // namespace
