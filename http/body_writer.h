#pragma once
// Writes a response body to its file in blocks of 4096 bytes and applies the
// stop rule of the read loop after each block. The file is written through a
// 64 KB buffer: one system call per 4 KB block halves the download rate.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace http {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What the caller of a fetch asked for; see Fetch in fetch.h.
struct StopRule {
    const std::int32_t* contentLength = nullptr;  // the reported length, when the caller wants it
    std::uint32_t* byteCount = nullptr;           // bytes written, when the caller wants them
    std::int32_t length = 0;
    std::int32_t limit = -1;
    bool lengthFromAnswer = false;  // a length of 0 or less reads as the content length
};

class BodyWriter {
public:
    enum class Step { More, Stop, WriteFailed };
    static constexpr std::size_t kBlockSize = 4096;
    static constexpr std::size_t kFileBufferSize = 1 << 16;

    explicit BodyWriter(StopRule rule) : rule_(rule) {}

    // Creates or truncates the file; returns 0 or the errno of the failure.
    int open(const std::string& hostPath);
    // Takes received body bytes and writes each block as soon as it is full,
    // so every block but the last has 4096 bytes however the bytes arrive.
    Step take(const char* data, std::size_t size);
    // Writes what is left once the body has ended or the stop rule ended it:
    // the last, shorter block and the file buffer. WriteFailed when any byte
    // taken did not reach the file.
    Step finish();
    // The errno of the write that failed.
    int writeError() const { return writeError_; }

private:
    Step writeBlock();
    void noteWriteError(int error);
    bool stopsAfter(std::size_t read, std::size_t written);
    std::int32_t length() const;
    std::uint32_t cutOff() const;

    StopRule rule_;
    std::array<char, kFileBufferSize> fileBuffer_{};  // outlives file_, which flushes into it
    File file_;
    std::array<char, kBlockSize> block_{};
    std::size_t filled_ = 0;
    std::uint64_t totalRead_ = 0;
    int writeError_ = 0;
};

}  // namespace http
