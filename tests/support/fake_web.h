#pragma once
// The project's fake web service (tools/fakeweb) on a free port of 127.0.0.1,
// serving a fresh fixture folder that the test fills; stopped when destroyed.

#include "platform/process.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace testsupport {

class FakeWeb {
public:
    // Throws std::runtime_error when the service does not start.
    FakeWeb();
    ~FakeWeb();
    FakeWeb(const FakeWeb&) = delete;
    FakeWeb& operator=(const FakeWeb&) = delete;

    const std::string& base() const { return base_; }
    int port() const { return port_; }
    // Host path of a file in the fixture folder.
    std::string path(const std::string& relative) const { return folder_ + "/" + relative; }
    // Writes a fixture file, creating its folders.
    void write(const std::string& relative, const std::string& content) const;

    // Requests so far, by path and query as sent.
    std::map<std::string, int> requests() const;
    // How often one path and query was requested.
    int requests(const std::string& pathAndQuery) const;
    // Requests whose address starts with prefix.
    int requestsStartingWith(const std::string& prefix) const;
    // The User-Agents of the requests whose address starts with prefix.
    std::set<std::string> agents(const std::string& prefix) const;
    void resetCounts() const;

private:
    std::string folder_;
    int port_ = 0;
    std::string base_;
    std::optional<platform::Process> server_;
};

// One plain HTTP/1.0 GET of path on 127.0.0.1:port; the body, or empty.
std::string loopbackGet(int port, const std::string& path);

}  // namespace testsupport
