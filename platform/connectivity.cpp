/*
 * Tests for a connection by trying the configured service addresses in a fixed order until one
 * accepts TCP. Each address is cut into host and port, resolved, and its results are tried one
 * after another. No data is sent, and the socket is closed as soon as the outcome is known.
 * Failures travel up as errno values, a later one replacing an earlier one.
 */
#include "platform/connectivity.h"

#include "platform/settings.h"

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

struct HostPort {
    std::string host;
    std::string port;
};

HostPort hostPortOf(const std::string& url) {
    size_t schemeEnd = url.find("://");
    bool https = url.compare(0, 5, "https") == 0;
    size_t start = schemeEnd == std::string::npos ? 0 : schemeEnd + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = authority.rfind('@');
    if (at != std::string::npos)
        authority.erase(0, at + 1);
    HostPort hp{authority, https ? "443" : "80"};
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        hp.host = authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (close != std::string::npos && close + 1 < authority.size() && authority[close + 1] == ':')
            hp.port = authority.substr(close + 2);
    } else if (size_t colon = authority.rfind(':'); colon != std::string::npos) {
        hp.host = authority.substr(0, colon);
        hp.port = authority.substr(colon + 1);
    }
    return hp;
}

// The timeout applies to each resolved address separately and does not cover the name lookup: two
// silent addresses at 3000 ms can take 6000 ms.
int tryConnect(const HostPort& hp, int timeoutMs) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(hp.host.c_str(), hp.port.c_str(), &hints, &found) != 0)
        return EHOSTUNREACH;
    int error = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            rc = poll(&p, 1, timeoutMs);
            if (rc == 1) {
                // A finished poll only says that the attempt is over; SO_ERROR tells whether it
                // succeeded.
                int soError = 0;
                socklen_t len = sizeof soError;
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
                rc = soError == 0 ? 0 : -1;
                errno = soError;
            } else {
                rc = -1;
                errno = ETIMEDOUT;
            }
        }
        // errno is saved before close(), which may overwrite it.
        if (rc != 0)
            error = errno;
        close(fd);
        if (rc == 0) {
            freeaddrinfo(found);
            return 0;
        }
    }
    freeaddrinfo(found);
    return error ? error : ECONNREFUSED;
}

}  // namespace

int connectToInternet(int timeoutMs) {
    const Settings& s = settings();
    int error = 0;
    for (const std::string* url : {&s.youtubeUrl, &s.googleUrl, &s.archiveUrl, &s.openverseUrl}) {
        if (url->empty())
            continue;
        error = tryConnect(hostPortOf(*url), timeoutMs);
        if (error == 0)
            return 0;
    }
    return error;
}

}  // namespace platform
