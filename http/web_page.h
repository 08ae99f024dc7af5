#pragma once
// Telling a web page from a media file: a listing, an error page or a
// "download here" page is never music, whatever its address says.

#include <string_view>

namespace http {

// True when the first block of a body is a web page rather than a media file:
// its text (up to its first zero byte) holds an html tag, with or without
// attributes ("<html>", "<HTML lang=...>"), in any letter case.
bool IsWebPage(std::string_view firstBlock);

// True when a Content-Type value names an HTML page ("text/html",
// "Text/HTML; charset=utf-8").
bool IsHtmlContentType(std::string_view contentType);

}  // namespace http
