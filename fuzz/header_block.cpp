// The fetch's header block, fed as libcurl hands it over: one line at a time,
// each with its line end, until the block of the final response is complete.

#include "support/fuzz_support.h"

#include "http/header_block.h"

#include <strings.h>

namespace {

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

// A Content-Length the block reports stands written in one of its lines.
bool writtenInBlock(const std::string& text, std::int32_t length) {
    std::string digits = std::to_string(length);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find("\r\n", start);
        std::string_view line(text.data() + start, end - start);
        start = end + 2;
        if (strncasecmp(line.data(), "Content-Length:", 15) == 0 && line.find(digits) != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    http::HeaderBlock block;
    std::string expected;  // the block's lines since the last interim block, with CR LF
    size_t start = 0;
    while (start < input.size() && !block.complete()) {
        size_t end = input.find('\n', start);
        end = end == std::string_view::npos ? input.size() : end + 1;
        std::string_view line = input.substr(start, end - start);
        start = end;
        bool ended = block.addLine(line);
        fuzz::check(ended == block.complete(), "a line that ends the block says so");
        expected += withoutLineEnd(line);
        expected += "\r\n";
        if (!ended && withoutLineEnd(line).empty())
            expected.clear();  // an interim block is dropped
    }

    const std::string& text = block.text();
    fuzz::check(text.size() <= http::HeaderBlock::kMaxSize, "the block keeps at most its limit");
    fuzz::check(block.tooLong() ? expected.starts_with(text) : text == expected,
                "the block is its lines with CR LF ends, or their start when too long");
    if (!block.complete())
        return 0;
    fuzz::check(text.ends_with("\r\n"), "a complete block ends with a line end");
    fuzz::check(block.status() < 100 || block.status() >= 200, "an interim status never ends the block");
    std::int32_t length = block.contentLength();
    fuzz::check(length >= 0, "a Content-Length is not negative");
    fuzz::check(length == 0 || writtenInBlock(text, length), "a Content-Length is written in the block");

    // Lines after the final block (chunked trailers) change nothing.
    std::string before = text;
    fuzz::check(!block.addLine("X-Trailer: 1\r\n") && block.text() == before, "trailers are ignored");
    return 0;
}
