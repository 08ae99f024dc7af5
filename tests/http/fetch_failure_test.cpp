// Failing fetches: their result codes, platform errors, trace lines, the
// files they leave, and that each ends in bounded time.

#include "fetch_fixture.h"

#include "platform/settings.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string refusedUrl() { return "http://127.0.0.1:" + std::to_string(testsupport::freeLocalPort()) + "/ok"; }

TEST_F(FetchTest, RefusesUrlsItCannotFetchBeforeAnyRequest) {
    std::string hostPort = "127.0.0.1:" + std::to_string(server().port());
    struct Case {
        std::string url;
        int code;
        std::uint32_t error;
    };
    const Case cases[] = {
        {"file:///etc/passwd", http::kFetchBadUrl, 12006},
        {"ftp://" + hostPort + "/ok", http::kFetchBadUrl, 12006},
        {hostPort + "/ok", http::kFetchBadUrl, 12005},
        {"http:///ok", http::kFetchBadUrl, 12005},
        {"http:/ok", http::kFetchBadUrl, 12005},
        {"http://:80/ok", http::kFetchBadUrl, 12005},
        {"http://127.0.0.1:99999/ok", http::kFetchBadUrl, 12005},
        {"http://" + hostPort + "/o\x01k", http::kFetchBadUrl, 12005},
        // A zero byte does not cut the address short: "/ok" is not fetched instead.
        {"http://" + hostPort + "/ok" + std::string("\0/elsewhere", 10), http::kFetchBadUrl, 12005},
        // At most 2047 characters in all, 1023 in the host and 1023 in the
        // request target ("/ok?" and the query).
        {"http://" + hostPort + "/ok?" + std::string(2048, 'q'), http::kFetchBadUrl, 12005},
        {"http://" + std::string(1024, 'h') + "/ok", http::kFetchBadUrl, 12005},
        {"http://" + hostPort + "/ok?" + std::string(1024 - 4, 'q'), http::kFetchBadUrl, 12005},
        {"http://" + hostPort + "/ok?" + std::string(1023 - 4, 'q'), http::kFetchOk, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        removeFiles();
        std::size_t before = server().requests().size();

        http::FetchResult result = fetchPage(c.url);

        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.platformError, c.error);
        bool fetched = c.code == http::kFetchOk;
        EXPECT_EQ(platform::fileExists(kBody), fetched);
        EXPECT_EQ(platform::fileExists(kHeader), fetched);
        EXPECT_EQ(server().requests().size(), before + (fetched ? 1 : 0));
    }
}

struct TransportCase {
    const char* name;
    std::string url;
    int code;
    std::uint32_t error;
    bool headerFile;
    std::size_t kept;  // body bytes left in the file, when there is a header file
};

TEST_F(FetchTest, TransportFailuresGiveTheirCodesInBoundedTime) {
    // A label longer than 63 characters cannot go into a DNS query, so the
    // name fails to resolve without anything being sent.
    std::string unresolvable = "http://" + std::string(70, 'a') + ".invalid/ok";
    const TransportCase cases[] = {
        {"name that does not resolve", unresolvable, http::kFetchSend, 12007, false, 0},
        {"refused connection", refusedUrl(), http::kFetchSend, 12029, false, 0},
        {"closed without an answer", server().url("/no-reply"), http::kFetchSend, 12152, false, 0},
        {"answer without a status line", server().url("/no-status-line"), http::kFetchSend, 12152, false, 0},
        {"no answer at all", server().url("/stall-before-headers"), http::kFetchSend, 12002, false, 0},
        // The blocks written before the failure stay; the last, partial one is lost.
        {"body stalls", server().url("/stall-in-body"), http::kFetchRead, 12002, true, 8192},
        {"body cut short", server().url("/cut-short"), http::kFetchRead, 12030, true, 8192},
    };
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        removeFiles();
        auto start = Clock::now();

        http::FetchResult result = fetchPage(c.url);

        EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.platformError, c.error);
        EXPECT_EQ(platform::fileExists(kHeader), c.headerFile);
        if (c.headerFile)
            EXPECT_EQ(body().value_or("").size(), c.kept);
        else
            EXPECT_FALSE(platform::fileExists(kBody));
    }
}

// The stall rule counts every byte from the server, also those of a header
// line that is not whole yet; the header block as a whole and a slow body have
// limits of their own, so that no server can hold a fetch for ever.
TEST_F(FetchTest, SlowServersAreCutOnlyByTheirTimeLimits) {
    http::FetchOptions headerLimit = quick();
    headerLimit.headerTimeoutMs = 1500;
    // The trickled body brings 100 bytes every 0.1 s, 1000 bytes a second.
    http::FetchOptions belowRate = quick();
    belowRate.bodyWindowMs = 500;
    belowRate.bodyWindowMinBytes = 2000;
    http::FetchOptions aboveRate = belowRate;
    aboveRate.bodyWindowMinBytes = 50;  // half a piece: a loaded machine's late pieces still make it
    struct Case {
        const char* name;
        const char* path;
        http::FetchOptions options;
        int code;
        std::uint32_t error;
        std::optional<std::string> body;  // none: only the header file may be left
    };
    const Case cases[] = {
        {"a header line arriving a byte at a time", "/slow-header-line", quick(), http::kFetchOk, 0, "arrived"},
        {"header lines without end", "/endless-header-lines", headerLimit, http::kFetchSend, 12002, std::nullopt},
        {"a body below the minimal rate", "/trickled-body", belowRate, http::kFetchRead, 12002, std::nullopt},
        {"a slow body above the minimal rate", "/trickled-body", aboveRate, http::kFetchOk, 0,
         httptest::patternBody(3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removeFiles();

        http::FetchResult result = fetchPage(server().url(c.path), c.options);

        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.platformError, c.error);
        if (c.body) {
            EXPECT_TRUE(body() == c.body);
        }
    }
}

// A listener whose accept queue is full: further connection attempts get no
// answer, as from a host that cannot be reached.
class FullListener {
public:
    FullListener() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 0);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < 2; ++i) {
            int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            clients_.push_back(client);
        }
    }
    ~FullListener() {
        for (int client : clients_)
            close(client);
        close(listener_);
    }
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> clients_;
};

TEST_F(FetchTest, ConnectTimeOutEndsAnUnreachableFetch) {
    FullListener listener;
    http::FetchOptions options = quick();
    options.connectTimeoutMs = 1000;
    auto start = Clock::now();

    http::FetchResult result = fetchPage("http://127.0.0.1:" + std::to_string(listener.port()) + "/ok", options);

    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(result.code, http::kFetchSend);
    EXPECT_EQ(result.platformError, 12002u);
    EXPECT_FALSE(platform::fileExists(kHeader));
}

TEST_F(FetchTest, BodyFileThatCannotBeCreatedLeavesTheHeaderFile) {
    http::FetchResult result = http::Fetch(server().url("/ok"), "\\Program Files\\Tunescout\\gone\\out_0.txt",
                                           kHeader, nullptr, nullptr, 0, -1, quick());

    EXPECT_EQ(result.code, http::kFetchBodyFile);
    EXPECT_EQ(result.platformError, static_cast<std::uint32_t>(ENOENT));
    EXPECT_TRUE(platform::fileExists(kHeader));
}

TEST_F(FetchTest, HeaderFileThatCannotBeCreatedIsNoFailure) {
    http::FetchResult result = http::Fetch(server().url("/ok"), kBody, "\\Program Files\\Tunescout\\gone\\h.txt",
                                           nullptr, nullptr, 0, -1, quick());

    EXPECT_EQ(result.code, http::kFetchOk);
    EXPECT_EQ(body(), "hello");
}

TEST_F(FetchTest, BodyThatDoesNotReachTheFileGives15) {
    struct Case {
        const char* name;
        const char* path;
        std::int32_t length;  // a probe when -1, else a page fetch
    };
    const Case cases[] = {
        {"a block in the middle", "/two-million", 0},
        {"a body that fits the file buffer", "/ok", 0},
        {"the block the stop rule ends on", "/two-million", -1},
    };
    std::filesystem::create_symlink("/dev/full", device.host(kBody));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t contentLength = 0;
        std::uint32_t byteCount = 0;
        bool probe = c.length < 0;
        http::FetchResult result = http::Fetch(server().url(c.path), kBody, kHeader, probe ? &contentLength : nullptr,
                                               probe ? &byteCount : nullptr, c.length, probe ? 1 : -1, quick());

        EXPECT_EQ(result.code, http::kFetchWrite);
        EXPECT_EQ(result.platformError, static_cast<std::uint32_t>(ENOSPC));
        EXPECT_TRUE(platform::fileExists(kHeader));
    }
}

TEST_F(FetchTest, FailingStepsComposeTheirTraceLine) {
    platform::Settings traced = platform::settings();
    traced.trace = true;
    platform::setSettings(traced);
    struct Case {
        std::string url;
        std::string line;
    };
    const Case cases[] = {
        {"file:///etc/passwd", "Bad URL format : Unrecognized Scheme (12006)\n"},
        {refusedUrl(), "HttpSend : Cannot connect (12029)\n"},
        {server().url("/auth"), ""},  // no step: no line
        {server().url("/ok"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        testing::internal::CaptureStderr();
        fetchPage(c.url);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

TEST(ErrorText, NamesTheInternetErrors) {
    struct Case {
        std::uint32_t error;
        const char* text;
    };
    const Case cases[] = {
        {12001, "Out of handles"},       {12002, "Timeout"},
        {12007, "Service Name Not Resolved"}, {12029, "Cannot connect"},
        {12159, "TCP/IP not installed"}, {0, "default"},
        {12003, "default"},              {2, "default"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(http::ErrorText(c.error), c.text) << c.error;
}

}  // namespace
