/*
 * Drives a Python server running as a child process, so that HTTP tests have real answers to
 * fetch. The constructor hands the script its port, its routes and a log path in a new temporary
 * folder, then waits for the port. Later requests() parses that log from disk, which is how tests
 * learn what the child was asked.
 */
#include "canned_server.h"

#include "temp_device.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace httptest {
namespace {

std::string testDir() { return TUNESCOUT_HTTP_TEST_DIR; }

}  // namespace

CannedServer::CannedServer(Tls tls)
    : folder_(testsupport::makeTempFolder("tunescout-canned")),
      scheme_(tls == Tls::Yes ? "https" : "http"),
      port_(testsupport::freeLocalPort()) {
    std::vector<std::string> args = {testDir() + "/canned_server.py", "--port", std::to_string(port_),
                                     "--routes", testDir() + "/routes.json", "--log", folder_ + "/requests.log"};
    if (tls == Tls::Yes) {
        args.insert(args.end(), {"--cert", testDir() + "/certs/server.pem", "--key",
                                 testDir() + "/certs/server.key"});
    }
    process_ = platform::Process::start(TUNESCOUT_PYTHON3, args);
    if (!process_ || !testsupport::waitForPort(port_, 10000))
        std::abort();
}

CannedServer::~CannedServer() {
    // The process goes first, since its log lies in the folder removed next.
    process_.reset();
    testsupport::removeTree(folder_);
}

std::string CannedServer::url(const std::string& target) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<std::string> CannedServer::requests() const {
    std::ifstream file(folder_ + "/requests.log", std::ios::binary);
    std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> heads;
    // A head counts only once its closing empty line is logged, so a half-written one is left out.
    for (std::size_t start = 0, end; (end = log.find("\r\n\r\n", start)) != std::string::npos; start = end + 4)
        heads.push_back(log.substr(start, end + 4 - start));
    return heads;
}

std::string testCaFile() { return testDir() + "/certs/ca.pem"; }

std::string patternBody(std::size_t size) {
    std::string body(size, '\0');
    // 251 does not divide 4096, so a lost or repeated block shifts the pattern: byte 4096 is 80,
    // not 0.
    for (std::size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>(i % 251);
    return body;
}

}  // namespace httptest
