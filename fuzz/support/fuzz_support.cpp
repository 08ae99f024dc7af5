/*
 * Holds a fuzz input in a memfd and names it by its descriptor number, as a host path or a device
 * path. The first InputFile also sets the device root those device paths start from, and later
 * ones reuse it.
 */
#include "fuzz_support.h"

#include "platform/settings.h"

#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace fuzz {
namespace {

void placeDeviceRootAtDescriptors() {
    static const bool placed = [] {
        platform::Settings settings;
        settings.deviceRoot = "/proc/self/fd";
        settings.storageCards = std::vector<platform::CardSpec>{};
        settings.timeScale = 0;
        platform::setSettings(settings);
        return true;
    }();
    (void)placed;
}

}  // namespace

InputFile::InputFile(const std::uint8_t* data, std::size_t size) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
    check(fd_ >= 0, "an in-memory file can be made");
    placeDeviceRootAtDescriptors();
    std::size_t written = 0;
    while (written < size) {
        // write may take only part of the bytes, so the next call starts after those taken; an
        // empty input skips the loop.
        ssize_t n = write(fd_, data + written, size - written);
        check(n > 0, "the input is written whole");
        written += static_cast<std::size_t>(n);
    }
}

InputFile::~InputFile() { close(fd_); }

std::string InputFile::hostPath() const { return "/proc/self/fd/" + std::to_string(fd_); }

// Descriptor 5 gives "\5", which under the device root is /proc/self/fd/5.
std::string InputFile::devicePath() const { return "\\" + std::to_string(fd_); }

void check(bool holds, const char* invariant) {
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// Without a zero byte, find gives npos and substr keeps the whole text.
std::string_view untilZeroByte(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace fuzz
