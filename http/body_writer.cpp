#include "http/body_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace http {
namespace {

// A plain page fetch ends after the block that passes this many bytes.
constexpr std::uint64_t kPageCap = 1000000;

}  // namespace

int BodyWriter::open(const std::string& hostPath) {
    file_.reset(std::fopen(hostPath.c_str(), "wb"));
    if (!file_)
        return errno;
    std::setvbuf(file_.get(), fileBuffer_.data(), _IOFBF, fileBuffer_.size());
    return 0;
}

BodyWriter::Step BodyWriter::take(const char* data, std::size_t size) {
    while (size > 0) {
        std::size_t part = std::min(size, kBlockSize - filled_);
        std::memcpy(block_.data() + filled_, data, part);
        filled_ += part;
        data += part;
        size -= part;
        if (filled_ == kBlockSize) {
            if (Step step = writeBlock(); step != Step::More)
                return step;
        }
    }
    return Step::More;
}

BodyWriter::Step BodyWriter::finish() {
    if (filled_ > 0)
        writeBlock();
    errno = 0;
    if (std::fflush(file_.get()) != 0)
        noteWriteError(errno);
    return writeError_ != 0 ? Step::WriteFailed : Step::More;
}

BodyWriter::Step BodyWriter::writeBlock() {
    std::size_t read = filled_;
    filled_ = 0;
    errno = 0;
    std::size_t written = std::fwrite(block_.data(), 1, read, file_.get());
    if (written < read)
        noteWriteError(errno);
    if (stopsAfter(read, written))
        return Step::Stop;
    return writeError_ != 0 ? Step::WriteFailed : Step::More;
}

void BodyWriter::noteWriteError(int error) {
    if (writeError_ == 0)
        writeError_ = error != 0 ? error : EIO;
}

bool BodyWriter::stopsAfter(std::size_t read, std::size_t written) {
    totalRead_ += read;
    if (!rule_.byteCount)
        return totalRead_ > kPageCap;
    *rule_.byteCount += static_cast<std::uint32_t>(written);
    if (length() <= 0)
        return true;
    if (rule_.limit <= 0 || !rule_.contentLength)
        return false;
    return *rule_.byteCount > cutOff();
}

std::int32_t BodyWriter::length() const {
    if (rule_.length <= 0 && rule_.lengthFromAnswer && rule_.contentLength)
        return *rule_.contentLength;
    return rule_.length;
}

// The preview cut: limit units, where a unit is a hundredth of the file when
// the caller's length is the file's size, else the bytes per length unit
// (per second of play time). Computed in 32-bit unsigned arithmetic.
std::uint32_t BodyWriter::cutOff() const {
    std::int32_t contentLength = *rule_.contentLength;
    std::int32_t length = this->length();
    double unit = contentLength == length ? contentLength * 0.01 : static_cast<double>(contentLength) / length;
    auto wholeUnit = static_cast<std::uint32_t>(static_cast<std::int64_t>(unit));
    return static_cast<std::uint32_t>(rule_.limit) * wholeUnit;
}

}  // namespace http
