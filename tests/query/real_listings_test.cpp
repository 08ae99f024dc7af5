// The web index search over directory listings that real web servers make:
// Debian's python3 http.server and nginx's autoindex, both on 127.0.0.1.

#include "worker_harness.h"

#include "store/store.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace querytest {
namespace {

// nginx run by the test itself: one process, everything in a temporary folder.
class Nginx {
public:
    // The port is picked before the configuration is written, because the text contains it, and
    // the file must exist before nginx starts.
    explicit Nginx(const std::string& site) : folder_(testsupport::makeTempFolder("tunescout-nginx")) {
        port_ = testsupport::freeLocalPort();
        // Without daemon and master process, nginx stays the very process started here, so
        // process_ controls all of it. The temporary paths point into the folder because the
        // built-in ones may not be writable for the user running the test.
        WriteFile(folder_ + "/nginx.conf",
                  "daemon off;\nmaster_process off;\npid " + folder_ + "/nginx.pid;\nerror_log " + folder_ +
                      "/error.log;\nevents {}\nhttp {\n  access_log off;\n"
                      "  client_body_temp_path " + folder_ + "/body;\n  proxy_temp_path " + folder_ + "/proxy;\n"
                      "  fastcgi_temp_path " + folder_ + "/fastcgi;\n  uwsgi_temp_path " + folder_ + "/uwsgi;\n"
                      "  scgi_temp_path " + folder_ + "/scgi;\n"
                      "  server {\n    listen 127.0.0.1:" + std::to_string(port_) + ";\n    root " + site +
                      ";\n    autoindex on;\n  }\n}\n");
        // The -e option is needed besides error_log, since nginx opens a log before it has read
        // its configuration.
        process_ = platform::Process::start(
            "/usr/sbin/nginx", {"-p", folder_, "-e", folder_ + "/error.log", "-c", folder_ + "/nginx.conf"});
    }
    // The process goes first, as its log and pid file are in the folder.
    ~Nginx() {
        process_.reset();
        testsupport::removeTree(folder_);
    }
    int port() const { return port_; }
    // False at once if the start failed; otherwise waits for the port to answer.
    bool started() const { return process_ && testsupport::waitForPort(port_, 10000); }

private:
    std::string folder_;
    int port_ = 0;
    std::optional<platform::Process> process_;
};

class RealListings : public ::testing::Test, public WorkerTest {
protected:
    // Two names contain both query words. The other two must not be found, even the one inside a
    // folder whose name matches.
    RealListings() : site_(testsupport::makeTempFolder("tunescout-site")) {
        WriteFile(site_ + "/Blue Moon.MP3", std::string("ID3\x04", 4) + std::string(3000, '\x33'));
        WriteFile(site_ + "/Sky.mp3", std::string(100, '\x33'));
        WriteFile(site_ + "/blue moon live/BLUE MOON LIVE.MP3", std::string("ID3\x04", 4) + std::string(800, '\x33'));
        WriteFile(site_ + "/blue moon live/Sky Live.mp3", std::string(100, '\x33'));
    }
    // The servers are locals of the test body, so they are gone before their site is removed.
    ~RealListings() override { testsupport::removeTree(site_); }

    std::string site_;
    FakeWeb web;
};

TEST_F(RealListings, FindsUpperCaseMp3FilesInListingsAndSubFolders) {
    Nginx nginx(site_);
    ASSERT_TRUE(nginx.started());
    int pythonPort = testsupport::freeLocalPort();
    auto python = platform::Process::start(
        "/usr/bin/python3", {"-m", "http.server", "--bind", "127.0.0.1", "--directory", site_, std::to_string(pythonPort)});
    // The start is checked first, so a missing interpreter fails without the wait.
    ASSERT_TRUE(python && testsupport::waitForPort(pythonPort, 10000));
    std::string nginxBase = "http://127.0.0.1:" + std::to_string(nginx.port()) + "/";
    std::string pythonBase = "http://127.0.0.1:" + std::to_string(pythonPort) + "/";
    // The fake search page names both servers, one per line, and the crawl starts from these
    // addresses.
    web.write("google/search/blue+moon/1.txt", nginxBase + "\n" + pythonBase + "\n");

    // The limit of 20 is well above the four files expected, so it cannot hide a surplus one.
    int id = saveQuery("blue moon", store::kAllWords, store::kPreview, 20);
    startWorker(web.base(), web.base());
    ASSERT_TRUE(waitProcessed(id));

    std::vector<std::string> found;
    for (const Music& m : music(id)) {
        found.push_back(m.musicId);
        // Matches the top-level file on either server. Its length is 4 header bytes plus 3,000,
        // and the dot of the name becomes a blank in the title.
        if (m.musicId.ends_with("Blue%20Moon.MP3")) {
            EXPECT_EQ(m.length, 3004) << m.musicId;
            EXPECT_EQ(m.title, "Blue Moon MP3");
        }
    }
    // Rows may be stored in any order, while a list, unlike a set, still shows a file stored
    // twice.
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected = {
        nginxBase + "Blue%20Moon.MP3",
        nginxBase + "blue%20moon%20live/BLUE%20MOON%20LIVE.MP3",
        pythonBase + "Blue%20Moon.MP3",
        // python's listing opens with <html lang="en">: still a page, so its
        // sub-folder is crawled.
        pythonBase + "blue%20moon%20live/BLUE%20MOON%20LIVE.MP3",
    };
    // The ports differ from run to run, and with them the order of the two servers' addresses, so
    // this list needs sorting too.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(workFilesLeft().empty());
}

}  // namespace
}  // namespace querytest
