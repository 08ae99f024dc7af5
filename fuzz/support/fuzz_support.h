#pragma once
// What every fuzz target shares: the input as a file the programs' own readers
// open, and the check that stops a run at the first broken invariant.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// The input as an in-memory file (memfd): the readers open it by its path as
// they open a work file, and nothing is written to disk however many inputs
// run. The device root stands at /proc/self/fd, so devicePath() reaches the
// file through the device paths the workers use.
class InputFile {
public:
    InputFile(const std::uint8_t* data, std::size_t size);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::string hostPath() const;
    std::string devicePath() const;

private:
    int fd_;
};

// Stops the run with the invariant's text when it does not hold; libFuzzer
// then keeps the input as a crash.
void check(bool holds, const char* invariant);

// True when text holds a byte below 0x20 or 0x7F.
bool hasControlCharacter(std::string_view text);

// The text up to its first zero byte, as a work file's text is read.
std::string_view untilZeroByte(std::string_view text);

// A service address that the fuzz targets build their addresses on.
inline constexpr std::string_view kService = "http://127.0.0.1:1";

}  // namespace fuzz
