/*
 * Gives a test its own device folder and the settings that point to it, and helps it with local
 * TCP ports. The constructor makes the folder, parses the settings from a fixed set of answers and
 * installs them; the destructor removes the folder but leaves the settings installed.
 */
#include "temp_device.h"

#include "platform/device_fs.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

std::string makeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen letters over the six X in place, so pattern then holds the real
    // folder name.
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

void removeTree(const std::string& hostFolder) {
    std::error_code ec;
    // With the error code a failed removal is ignored and does not throw, which matters because
    // destructors call this.
    std::filesystem::remove_all(hostFolder, ec);
}

TempDevice::TempDevice(const std::string& cards) : root_(makeTempFolder("tunescout-device")) {
    std::string error;
    // Stands in for getenv: except for the trace variable, the tester's own environment does not
    // reach the settings, and a name not listed here counts as unset.
    auto lookup = [&](const char* name) -> const char* {
        std::string n = name;
        if (n == "TUNESCOUT_DEVICE_ROOT")
            return root_.c_str();
        if (n == "TUNESCOUT_STORAGE_CARDS")
            return cards.c_str();
        if (n == "TUNESCOUT_TIME_SCALE")
            return "0";
        if (n == "TUNESCOUT_ARCHIVE_URL" || n == "TUNESCOUT_OPENVERSE_URL")
            return "";  // off: no test reaches the real services
        if (n == "TUNESCOUT_TRACE")
            return std::getenv(name);
        return nullptr;
    };
    auto parsed = platform::parseSettings(lookup, error);
    if (!parsed)
        std::abort();
    platform::setSettings(*parsed);
}

TempDevice::~TempDevice() { removeTree(root_); }

std::string TempDevice::host(const std::string& devicePath) const { return platform::hostPath(devicePath); }

std::string buildDir() { return TUNESCOUT_BUILD_DIR; }
std::string sourceDir() { return TUNESCOUT_SOURCE_DIR; }

int freeLocalPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname reads back which one it was.
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// A timeout of 0 or less returns false without a single try.
bool waitForPort(int port, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Each try takes a new socket, since one whose connect failed cannot be relied on for
        // another.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(port));
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        if (ok)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace testsupport
