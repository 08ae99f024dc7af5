#include "ui/text_wrap.h"

namespace ui {
namespace {

// The length in bytes of the UTF-8 character that starts at text[i].
size_t characterLength(std::string_view text, size_t i) {
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return end - i;
}

}  // namespace

std::string WrapText(std::string_view text) {
    std::string wrapped;
    int count = 0;  // characters on the current line, this one included
    size_t i = 0;
    while (i < text.size()) {
        ++count;
        if (count < kWrapColumn) {
            size_t length = characterLength(text, i);
            wrapped.append(text.substr(i, length));
            i += length;
            continue;
        }
        size_t space = text.find(' ', i);
        if (space == std::string_view::npos) {
            wrapped.append(text.substr(i));
            break;
        }
        wrapped.append(text.substr(i, space - i));
        wrapped.append("\r\n");
        i = space + 1;
        count = 0;
    }
    return wrapped;
}

}  // namespace ui
