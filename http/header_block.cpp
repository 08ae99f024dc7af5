/*
 * Collects response header lines into one text and answers lookups from it. addLine takes lines in
 * arrival order and returns true once, at the blank line that ends the final response. field and
 * contentLength then search the stored text.
 */
#include "http/header_block.h"

#include "http/ascii_text.h"

#include <charconv>
#include <strings.h>

namespace http {
namespace {

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// "HTTP/1.1 404 Not Found" gives 404; 0 when there is no number.
int StatusOf(std::string_view statusLine) {
    std::size_t space = statusLine.find(' ');
    if (space == std::string_view::npos)
        return 0;
    int status = 0;
    std::from_chars(statusLine.data() + space + 1, statusLine.data() + statusLine.size(), status);
    return status;
}

}  // namespace

bool HeaderBlock::addLine(std::string_view line) {
    if (complete_)
        return false;
    line = WithoutLineEnd(line);
    // Each line adds at least 2 to size_, so 0 marks the first line of a response.
    if (size_ == 0)
        status_ = StatusOf(line);
    // Counting on past kMaxSize keeps a later, shorter line from slipping in after a dropped one.
    size_ += line.size() + 2;
    if (size_ <= kMaxSize) {
        text_ += line;
        text_ += "\r\n";
    }
    if (!line.empty())
        return false;
    // An interim answer such as 100 is dropped whole, so the next line is read as a status line.
    if (status_ >= 100 && status_ < 200) {
        *this = HeaderBlock();
        return false;
    }
    complete_ = true;
    return true;
}

std::int32_t HeaderBlock::contentLength() const {
    std::string_view value = field("Content-Length");
    std::int32_t length = 0;
    auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // "12" gives 12; "12a", "-5" and a number over 2147483647 give 0.
    bool whole = !value.empty() && error == std::errc() && last == value.data() + value.size();
    return whole && length >= 0 ? length : 0;
}

std::string_view HeaderBlock::field(std::string_view name) const {
    std::size_t start = 0;
    while (start < text_.size()) {
        std::size_t end = text_.find("\r\n", start);
        std::string_view line(text_.data() + start, end - start);
        start = end + 2;
        // The length test comes first to keep line[name.size()] in range.
        if (line.size() <= name.size() || line[name.size()] != ':' ||
            strncasecmp(line.data(), name.data(), name.size()) != 0)
            continue;
        return Trimmed(line.substr(name.size() + 1));
    }
    return {};
}

}  // namespace http
