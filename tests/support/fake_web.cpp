/*
 * Runs the fake web service as a child process over a temporary folder and reads its request
 * statistics back over loopback HTTP. The constructor returns only once the port answers. Each
 * query method then fetches the service's current figures through loopbackGet, so nothing is
 * cached here.
 */
#include "fake_web.h"

#include "temp_device.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Members are initialized in the order the class declares them, so port_ must stay ahead of base_,
// which is built from it.
FakeWeb::FakeWeb()
    : folder_(makeTempFolder("tunescout-fakeweb")),
      port_(freeLocalPort()),
      base_("http://127.0.0.1:" + std::to_string(port_)) {
    server_ = platform::Process::start("/usr/bin/python3",
                                       {sourceDir() + "/tools/fakeweb/fakeweb.py", std::to_string(port_), folder_});
    if (!server_ || !waitForPort(port_, 10000)) {
        // A constructor that throws gets no destructor call, so the folder has to be removed here.
        removeTree(folder_);
        throw std::runtime_error("the fake web service did not start");
    }
}

FakeWeb::~FakeWeb() {
    // The service goes first, since it serves from the folder removed next.
    server_.reset();
    removeTree(folder_);
}

void FakeWeb::write(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << content;
}

std::map<std::string, int> FakeWeb::requests() const {
    std::map<std::string, int> counts;
    std::istringstream lines(loopbackGet(port_, "/_stats"));
    int count = 0;
    std::string address;
    // A line is a count, blanks and an address. The rest of the line is taken whole, so "3 /a?q=x
    // y" counts 3 for "/a?q=x y".
    while (lines >> count && std::getline(lines >> std::ws, address))
        counts[address] = count;
    return counts;
}

int FakeWeb::requests(const std::string& pathAndQuery) const {
    auto counts = requests();
    auto it = counts.find(pathAndQuery);
    return it == counts.end() ? 0 : it->second;
}

int FakeWeb::requestsStartingWith(const std::string& prefix) const {
    int total = 0;
    // With 2 requests for "/a?x=1" and 1 for "/ab", the prefix "/a" gives 3.
    for (const auto& [address, count] : requests())
        if (address.starts_with(prefix))
            total += count;
    return total;
}

std::set<std::string> FakeWeb::agents(const std::string& prefix) const {
    std::set<std::string> found;
    std::istringstream lines(loopbackGet(port_, "/_agents"));
    std::string line;
    while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        // The address stands before the tab and the agent after it, so the prefix is matched
        // against the address.
        if (tab != std::string::npos && line.starts_with(prefix))
            found.insert(line.substr(tab + 1));
    }
    return found;
}

void FakeWeb::resetCounts() const { loopbackGet(port_, "/_reset"); }

std::string loopbackGet(int port, const std::string& path) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        // HTTP/1.0 without keep-alive has the server close the connection after its answer, which
        // ends the recv loop below.
        std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
        if (send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char block[4096];
            ssize_t n;
            while ((n = recv(fd, block, sizeof block, 0)) > 0)
                answer.append(block, static_cast<size_t>(n));
        }
    }
    close(fd);
    size_t body = answer.find("\r\n\r\n");
    // A failed connection leaves no blank line to find and gives "", just as an empty body does.
    return body == std::string::npos ? "" : answer.substr(body + 4);
}

}  // namespace testsupport
