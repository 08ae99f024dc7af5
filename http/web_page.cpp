#include "http/web_page.h"

#include "http/ascii_text.h"

#include <string>

namespace http {

bool IsWebPage(std::string_view firstBlock) {
    // Pages are text: a zero byte ends them (a media file's header has some early).
    std::string text = LowerAscii(firstBlock.substr(0, firstBlock.find('\0')));
    return text.find("<html>") != std::string::npos || text.find("<html ") != std::string::npos;
}

bool IsHtmlContentType(std::string_view contentType) {
    return LowerAscii(Trimmed(contentType.substr(0, contentType.find(';')))) == "text/html";
}

}  // namespace http
