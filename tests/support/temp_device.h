#pragma once
// A temporary device root for one test: settings point into it, and it is
// removed again at the end.

#include "platform/settings.h"

#include <string>

namespace testsupport {

class TempDevice {
public:
    // cards: the TUNESCOUT_STORAGE_CARDS text ("" = no card).
    explicit TempDevice(const std::string& cards = "");
    ~TempDevice();
    TempDevice(const TempDevice&) = delete;
    TempDevice& operator=(const TempDevice&) = delete;

    const std::string& root() const { return root_; }
    // The host path of a device path under this root.
    std::string host(const std::string& devicePath) const;
    // Environment entries (NAME=value) that give a child process this device.
    std::string envRoot() const { return "TUNESCOUT_DEVICE_ROOT=" + root_; }

private:
    std::string root_;
};

// A fresh empty temporary folder (host path).
std::string makeTempFolder(const std::string& prefix);
void removeTree(const std::string& hostFolder);

// The folder of the test's own executable, and the build tree's top folder
// (where the programs are: TUNESCOUT_BUILD_DIR at compile time).
std::string buildDir();
std::string sourceDir();

// A TCP port on 127.0.0.1 that was free a moment ago.
int freeLocalPort();
// Waits until something accepts on 127.0.0.1:port, up to timeoutMs.
bool waitForPort(int port, int timeoutMs);

}  // namespace testsupport
