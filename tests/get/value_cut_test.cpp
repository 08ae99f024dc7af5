#include "get/value_cut.h"
#include "get/work_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

const std::string kToken = "\"t\": \"";
const std::string kTokenEnd = "\",";

TEST(GetValueCut, TakesTheTextBetweenTheMarkers) {
    struct Case {
        std::string text;
        std::string start;
        std::string end;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"var swf = {\"t\": \"vjVQa1PpcFN\", \"k\": 1}", kToken, kTokenEnd, "vjVQa1PpcFN"},
        {"{\"t\": \"first\", \"t\": \"second\",", kToken, kTokenEnd, "first"},
        {"{\"t\": \"ab\",cd\",", kToken, kTokenEnd, "ab"},  // the value ends at its first quote-comma
        {"{\"t\": \"\",", kToken, kTokenEnd, std::nullopt},  // empty
        {"{\"t\": \"open", kToken, kTokenEnd, std::nullopt},  // no end marker
        {"{\"k\": \"x\",", kToken, kTokenEnd, std::nullopt},  // no start marker
        {"HTTP/1.0 303 See Other\r\nLocation: http://127.0.0.1:1/v.flv\r\nServer: x\r\n\r\n", "Location: ", "\r\n",
         "http://127.0.0.1:1/v.flv"},
        {"HTTP/1.0 303 See Other\r\nLocation: http://127.0.0.1:1/v.flv", "Location: ", "\r\n", std::nullopt},
        // The end marker is searched from the start marker's own position, so
        // one found inside the start marker leaves no value.
        {"Location: x", "Location: ", "on", std::nullopt},
        {std::string("{\"t\": \"a\0b\",", 12), kToken, kTokenEnd, std::nullopt},  // a zero byte ends the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(get::CutValue(c.text, c.start, c.end), c.value) << "text: " << c.text;
}

}  // namespace

namespace {

// Each item names one pair of work files; both carry the same number, and the
// next item's pair the next number.
TEST(GetWorkFiles, PairsCarryOneNumberThatRisesByOne) {
    auto numberOf = [](const std::string& path, const char* format) {
        int number = -1;
        EXPECT_EQ(std::sscanf(path.c_str(), format, &number), 1) << path;
        return number;
    };
    int previous = -1;
    for (int i = 0; i < 3; ++i) {
        get::WorkFiles pair("\\Data");
        int body = numberOf(pair.body(), "\\Data\\gout_%d.txt");
        EXPECT_EQ(pair.body(), "\\Data\\gout_" + std::to_string(body) + ".txt");
        EXPECT_EQ(pair.header(), "\\Data\\gheader_" + std::to_string(body) + ".txt");
        if (previous >= 0) {
            EXPECT_EQ(body, previous + 1);
        }
        previous = body;
    }
}

}  // namespace
