// The page test both workers put a body to: a listing or error page is no media file.

#include "http/web_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsWebPage, AnHtmlTagWithOrWithoutAttributesBeforeAnyZeroByte) {
    struct Case {
        std::string block;
        bool page;
    } cases[] = {
        {"<html>\r\n<head><title>Index of /</title>", true},
        {"<!DOCTYPE HTML>\n<HTML lang=\"en\">\n<head>", true},
        {"<html\tlang=\"en\">", false},
        {std::string("ID3\x03\x00 some audio", 15), false},
        {"<htmlish>", false},
        {"", false},
        // Text ends at a zero byte: a media file's header has one early.
        {std::string("ID3\0<html>", 10), false},
        {std::string("<html>\0", 7), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(http::IsWebPage(c.block), c.page) << c.block;
}

TEST(IsHtmlContentType, TheTypeWithoutItsParametersInAnyCase) {
    struct Case {
        const char* value;
        bool html;
    } cases[] = {
        {"text/html", true},
        {"Text/HTML; charset=utf-8", true},
        {" text/html ;charset=iso-8859-1", true},
        {"audio/mpeg", false},
        {"text/plain", false},
        {"application/xhtml+xml", false},
        {"text/htmlx", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(http::IsHtmlContentType(c.value), c.html) << c.value;
}

}  // namespace
