// https: secure transfer with the certificate verified.

#include "fetch_fixture.h"

namespace {

class TlsFetchTest : public FetchTest {
public:
    // server_ is set from a static function, once before the suite's first test, so the tests here
    // share one TLS server.
    static void SetUpTestSuite() {
        server_ = std::make_unique<httptest::CannedServer>(httptest::CannedServer::Tls::Yes);
    }
};

TEST_F(TlsFetchTest, FetchesOnlyFromAVerifiedServer) {
    std::string port = std::to_string(server().port());
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
        int code;
        std::uint32_t error;
    };
    // Both refusals come back as kFetchSend; only platformError tells them apart, 12045 for the
    // unknown authority and 12038 for the other host name.
    const Case cases[] = {
        {"trusted certificate", "https://127.0.0.1:" + port + "/ok", httptest::testCaFile(), http::kFetchOk, 0},
        {"upper-case scheme", "HTTPS://127.0.0.1:" + port + "/ok", httptest::testCaFile(), http::kFetchOk, 0},
        {"unknown authority", "https://127.0.0.1:" + port + "/ok", "", http::kFetchSend, 12045},
        // The certificate names 127.0.0.1 only.
        {"other host name", "https://localhost:" + port + "/ok", httptest::testCaFile(), http::kFetchSend, 12038},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A successful case leaves its body file behind, which would fail the fileExists() checks
        // of the refused cases after it.
        removeFiles();
        http::FetchOptions options = quick();
        options.caFile = c.caFile;

        http::FetchResult result = fetchPage(c.url, options);

        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.platformError, c.error);
        if (c.code == http::kFetchOk) {
            EXPECT_EQ(body(), "hello");
            // The 21 characters are the 16 of the request line, its CR LF and three more, so the
            // header after it must begin with "Hos".
            EXPECT_EQ(server().requests().back().substr(0, 21), "GET /ok HTTP/1.0\r\nHos");
        } else {
            EXPECT_FALSE(platform::fileExists(kBody));
            EXPECT_FALSE(platform::fileExists(kHeader));
        }
    }
}

}  // namespace
