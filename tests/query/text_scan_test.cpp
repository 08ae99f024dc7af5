/*
 * Checks the helpers that cut marked pieces out of a page, filter and search its text, read it
 * from a file, and name and delete the file pair of a transfer. The extraction tests hand one
 * cursor from call to call, since that position is the state that lets a caller walk through a
 * page. The tests that touch files first create a temporary device, on which the device paths are
 * then resolved.
 */
#include "query/text_scan.h"
#include "query/work_files.h"

#include "platform/device_fs.h"
#include "temp_device.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// The cursor is the offset the search starts from. On success cursorAfter is the offset just past
// the end marker: in "a<b>x</b>c" the end marker fills bytes 5 to 8, so it is 9. When expected is
// nullopt, cursorAfter equals cursor, even for an offset past the end of the text such as 99.
struct ExtractCase {
    std::string text;
    size_t cursor;
    std::string start;
    std::string end;
    std::optional<std::string> expected;
    size_t cursorAfter;
};

TEST(ExtractBetween, TakesTheTextBetweenMarkersAndMovesTheCursorOnlyOnSuccess) {
    const ExtractCase cases[] = {
        {"a<b>x</b>c", 0, "<b>", "</b>", "x", 9},
        {"<b>one</b><b>two</b>", 10, "<b>", "</b>", "two", 20},
        {"<b>one</b><b>two</b>", 1, "<b>", "</b>", "two", 20},
        // The end marker is looked for in the whole rest, past the next start marker.
        {"<b>x<b>y</b>", 0, "<b>", "</b>", "x<b>y", 12},
        {"no markers", 0, "<b>", "</b>", std::nullopt, 0},
        {"<b>x only start", 0, "<b>", "</b>", std::nullopt, 0},
        {"</b><b>", 0, "<b>", "</b>", std::nullopt, 0},
        {"x<b></b>", 0, "<b>", "</b>", std::nullopt, 0},
        // The end marker starts after the start marker's end, never inside it.
        {"aba", 0, "ab", "ba", std::nullopt, 0},
        // Markers are matched exactly, case included.
        {"<B>x</B>", 0, "<b>", "</b>", std::nullopt, 0},
        {"<b>x</b>", 8, "<b>", "</b>", std::nullopt, 8},
        {"<b>x</b>", 99, "<b>", "</b>", std::nullopt, 99},
        {"Location: http://h/v.flv\r\nServer: x\r\n", 0, "Location: ", "\r\n", "http://h/v.flv", 26},
    };
    for (const ExtractCase& c : cases) {
        // The call moves the cursor it is given, so it works on a copy and the case keeps its
        // starting value for the failure message.
        size_t cursor = c.cursor;
        EXPECT_EQ(query::ExtractBetween(c.text, cursor, c.start, c.end), c.expected) << c.text << " from " << c.cursor;
        EXPECT_EQ(cursor, c.cursorAfter) << c.text << " from " << c.cursor;
    }
}

TEST(ExtractBetween, FailedExtractionLeavesTheCursorForTheNextMarker) {
    std::string page = "<t>3:45</t><id>abc</id><t>1:00</t><id>def</id>";
    size_t cursor = 0;
    EXPECT_EQ(query::ExtractBetween(page, cursor, "<t>", "</t>"), "3:45");
    EXPECT_EQ(query::ExtractBetween(page, cursor, "<missing>", "</missing>"), std::nullopt);
    EXPECT_EQ(query::ExtractBetween(page, cursor, "<id>", "</id>"), "abc");
    EXPECT_EQ(query::ExtractBetween(page, cursor, "<id>", "</id>"), "def");
    // "1:00" is in the page, but it lies before "def", and the cursor has already passed it.
    // Extraction never turns back, so markers have to be asked for in page order.
    EXPECT_EQ(query::ExtractBetween(page, cursor, "<t>", "</t>"), std::nullopt);
}

// The range kept is 0x20 to 0x7F, both included, so 7F stays while 1F and 80 go. Bytes are judged
// singly, so both bytes of an accented letter disappear and "caf au lait" remains.
TEST(KeepPrintable, RemovesBytesOutsideSpaceToDel) {
    const std::pair<std::string, std::string> cases[] = {
        {"Blue Moon", "Blue Moon"},
        {"line\r\nbreak\ttab", "linebreaktab"},
        {"caf\xC3\xA9 au lait", "caf au lait"},
        {std::string("a\x7F" "b\x1F" "c\x80", 6), std::string("a\x7F" "bc", 4)},
        {"", ""},
    };
    for (auto [input, expected] : cases) {
        std::string text = input;
        query::KeepPrintable(text);
        EXPECT_EQ(text, expected) << input;
    }
}

// The search text must be given in lower case: ".MP3" is not found even in "song.mp3", because the
// capitals are compared as they are.
TEST(ContainsIgnoringCase, LowersTheTextOnly) {
    EXPECT_TRUE(query::ContainsIgnoringCase("Your computer may be SENDING AUTOMATED Queries", "sending automated queries"));
    EXPECT_TRUE(query::ContainsIgnoringCase("<HTML><body>", "<html>"));
    EXPECT_FALSE(query::ContainsIgnoringCase("<html lang=\"en\">", "<html>"));
    EXPECT_FALSE(query::ContainsIgnoringCase("song.mp3", ".MP3"));
    EXPECT_TRUE(query::ContainsIgnoringCase("anything", ""));
}

TEST(ReadPage, AZeroByteEndsThePage) {
    testsupport::TempDevice device;
    // The explicit length of 10 makes the string hold the zero byte and the six characters after
    // it; without it the literal would end at "ID3". The stream is a temporary, so the file is
    // closed before ReadPage opens it.
    std::ofstream(device.host("\\page.txt"), std::ios::binary) << std::string("ID3\0<html>", 10);
    EXPECT_EQ(query::ReadPage("\\page.txt"), "ID3");
    EXPECT_EQ(query::ReadPage("\\missing.txt"), std::nullopt);
}

TEST(WorkFiles, PairsShareOneRisingNumberAndAreDeletedOnTheWayOut) {
    testsupport::TempDevice device;
    std::string firstBody;
    std::string firstHeader;
    {
        query::WorkFiles first("\\data");
        query::WorkFiles second("\\data");
        firstBody = first.body();
        firstHeader = first.header();
        int n = 0;
        // The number is read from the first name instead of being assumed, because only its
        // relation to the second pair's number matters here.
        ASSERT_EQ(std::sscanf(first.body().c_str(), "\\data\\out_%d.txt", &n), 1) << first.body();
        EXPECT_EQ(first.header(), "\\data\\header_" + std::to_string(n) + ".txt");
        EXPECT_EQ(second.body(), "\\data\\out_" + std::to_string(n + 1) + ".txt");
        EXPECT_EQ(second.header(), "\\data\\header_" + std::to_string(n + 1) + ".txt");
        // Files are written for the first pair alone. The second pair goes out of scope with
        // nothing on disk to delete, which must do no harm.
        platform::createFolder("\\data");
        std::ofstream(device.host(first.body())) << "body";
        std::ofstream(device.host(first.header())) << "header";
        ASSERT_TRUE(platform::fileExists(first.body()));
    }
    EXPECT_FALSE(platform::fileExists(firstBody));
    EXPECT_FALSE(platform::fileExists(firstHeader));
}

}  // namespace
