#include "http/web_page.h"

#include <string>

namespace http {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsWebPage(std::string_view firstBlock) {
    // Pages are text: a zero byte ends them (a media file's header has some early).
    std::string text = LowerAscii(firstBlock.substr(0, firstBlock.find('\0')));
    return text.find("<html>") != std::string::npos || text.find("<html ") != std::string::npos;
}

bool IsHtmlContentType(std::string_view contentType) {
    return LowerAscii(Trimmed(contentType.substr(0, contentType.find(';')))) == "text/html";
}

}  // namespace http
