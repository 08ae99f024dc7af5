#pragma once
// Runs canned_server.py with routes.json on a free port of 127.0.0.1 for the
// life of the object.

#include "platform/process.h"

#include <optional>
#include <string>
#include <vector>

namespace httptest {

class CannedServer {
public:
    enum class Tls { No, Yes };

    explicit CannedServer(Tls tls = Tls::No);
    ~CannedServer();
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https) followed by target.
    std::string url(const std::string& target) const;
    // The request heads received so far, each as sent, up to its empty line.
    std::vector<std::string> requests() const;

private:
    std::string folder_;
    std::string scheme_;
    int port_ = 0;
    std::optional<platform::Process> process_;
};

// The test certificate authority that signed the TLS server's certificate.
std::string testCaFile();

// The first size bytes of the canned pattern bodies (byte i is i % 251).
std::string patternBody(std::size_t size);

}  // namespace httptest
