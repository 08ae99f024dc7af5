#pragma once
// The raw header block of the final response, collected line by line as
// libcurl hands it over: status line first, CR LF line ends, empty line last.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace http {

class HeaderBlock {
public:
    static constexpr std::size_t kMaxSize = 16536;

    // Takes one received header line. Returns true when it ended the block of
    // the final response; interim (1xx) blocks are dropped, and lines after
    // the final block (chunked trailers) are ignored.
    bool addLine(std::string_view line);

    bool complete() const { return complete_; }
    // More than kMaxSize bytes arrived; text() then holds only the start.
    bool tooLong() const { return size_ > kMaxSize; }
    int status() const { return status_; }
    const std::string& text() const { return text_; }
    // The Content-Length value; 0 when there is none or it is not a number
    // that fits a signed 32-bit value.
    std::int32_t contentLength() const;
    // The values of the first Content-Type and Location lines, without the
    // blanks around them; empty when there is none.
    std::string contentType() const { return std::string(field("Content-Type")); }
    std::string location() const { return std::string(field("Location")); }

private:
    // The value of the first line named name (any letter case).
    std::string_view field(std::string_view name) const;

    std::string text_;
    std::size_t size_ = 0;
    int status_ = 0;
    bool complete_ = false;
};

}  // namespace http
