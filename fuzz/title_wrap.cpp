// The results dialog's title wrap, given any title: the wrapped text is the
// title with some blanks made into CR LF breaks, each where a line reaches its
// 30th character.

#include "support/fuzz_support.h"

#include "ui/text_wrap.h"

#include <string>

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every CR LF of text made a blank.
std::string withBlanks(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            out += ' ';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A line the wrap broke: the break came at the first blank at or after its
// 30th character, so it has at least 29 and no blank from the 30th on.
void checkBrokenLine(std::string_view line) {
    int characters = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i > 0 && isContinuation(line[i]))
            continue;
        ++characters;
        fuzz::check(characters < ui::kWrapColumn || line[i] != ' ', "a line breaks at its first blank from the 30th");
    }
    fuzz::check(characters >= ui::kWrapColumn - 1, "a line breaks only once it has 29 characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view title(reinterpret_cast<const char*>(data), size);
    std::string wrapped = ui::WrapText(title);
    fuzz::check(withBlanks(wrapped) == withBlanks(title), "the wrap only makes blanks into CR LF breaks");
    if (title.find('\r') != std::string_view::npos)
        return 0;  // a title's own CR LF cannot be told from a break
    size_t start = 0;
    for (size_t end = wrapped.find("\r\n"); end != std::string::npos; end = wrapped.find("\r\n", start)) {
        checkBrokenLine(std::string_view(wrapped).substr(start, end - start));
        start = end + 2;
    }
    return 0;
}
