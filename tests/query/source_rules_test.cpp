// The rules the query worker holds the services that answer today to: titles
// fit to show, file addresses that stay where they belong, and the cool-down.

#include "query/archive_answers.h"
#include "query/openverse_answers.h"
#include "query/service_client.h"
#include "query/title_text.h"
#include "query/web_file.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs raw title bytes with the text ShownText must return. Broken UTF-8 goes without
// taking its neighbours along: in "bad\xFF\xC3(\xE2\x82" the lone FF, the C3 with no byte to
// complete it and the cut-off E2 82 are dropped, and the "(" after C3 stays, which gives "bad(".
// The literals are split, as in "\x7F" "d", because a hex escape would otherwise take the next hex
// digit as its own.
TEST(TitleText, DropsWhatIsNotShownAsItselfAndKeepsUtf8Whole) {
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Blue Moon", "Blue Moon"},
        {"caf\xC3\xA9 \xE2\x99\xAA \xF0\x9F\x8E\xB5", "caf\xC3\xA9 \xE2\x99\xAA \xF0\x9F\x8E\xB5"},
        {"a\tb\r\nc\x7F" "d", "abcd"},
        {"a\xC2\x85" "b\xC2\x9F" "c", "abc"},                       // C1 controls
        {"\xE2\x80\xAE" "evil\xE2\x80\xAC", "evil"},                 // U+202E, U+202C
        {"\xE2\x81\xA6x\xE2\x81\xA9", "x"},                          // U+2066, U+2069
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c", "abc"},                // U+2028, U+2029
        {"a\xE2\x80\x8B\xE2\x80\x8F\xEF\xBB\xBF" "b\xD8\x9C", "ab"},  // zero width, RLM, BOM, ALM
        {"bad\xFF\xC3(\xE2\x82", "bad("},                            // no UTF-8
        {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80ok", "ok"},            // overlong, surrogate, past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::ShownText(c.text), c.shown) << c.text;

    // Each accented letter takes two bytes, so the text is 6000 bytes long. The expected 4094
    // bytes are 2047 whole letters; an odd size would mean a letter cut in two.
    std::string accents;
    for (int n = 0; n < 3000; ++n)
        accents += "\xC3\xA9";
    std::string cut = query::StrangerTitle(accents);
    EXPECT_EQ(cut.size(), 4094u) << "never half a letter";
    // The note sign fills bytes 2 to 4. A limit of 4 falls inside it, so the cut moves back to
    // byte 2 and gives "ab"; a limit of 5 holds the whole sign. In plain ASCII the cut is at the
    // limit itself.
    EXPECT_EQ(query::CutAtCharacter("ab\xE2\x99\xAA", 4), "ab");
    EXPECT_EQ(query::CutAtCharacter("ab\xE2\x99\xAA", 5), "ab\xE2\x99\xAA");
    EXPECT_EQ(query::CutAtCharacter("abc", 2), "ab");
}

TEST(ArchiveServers, StayOnTheServicesDomain) {
    struct Case {
        std::string server;
        std::string base;
        bool allowed;
    } cases[] = {
        {"ia800300.us.archive.org", "https://archive.org", true},
        {"archive.org", "https://archive.org", true},
        {"IA800300.US.ARCHIVE.ORG", "https://archive.org", true},
        {"ia800300.us.archive.org:443", "https://archive.org", true},
        {"ia800300.us.archive.org:22", "https://archive.org", false},
        {"evilarchive.org", "https://archive.org", false},
        {"archive.org.evil.test", "https://archive.org", false},
        {"127.0.0.1:22", "https://archive.org", false},
        {"localhost", "https://archive.org", false},
        {"0.0.0.0", "https://archive.org", false},
        {"10.0.0.1", "https://archive.org", false},
        {"169.254.169.254", "https://archive.org", false},
        {"127.0.0.1:8080", "http://127.0.0.1:8080", true},
        {"127.0.0.1", "http://127.0.0.1:8080", true},
        {"127.0.0.1:22", "http://127.0.0.1:8080", false},
        {"localhost:8080", "http://127.0.0.1:8080", false},
        {"mirror.test:80", "http://mirror.test", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::IsOnServiceDomain(c.server, c.base), c.allowed) << c.server << " for " << c.base;
}

TEST(FileAddresses, NoLocalNetworkUnlessTheServiceIsOnOne) {
    const std::string publicBase = "https://api.openverse.org";
    struct Case {
        std::string address;
        std::string base;
        bool allowed;
    } cases[] = {
        {"https://cdn.example.org/a.mp3", publicBase, true},
        {"http://8.8.8.8/a.mp3", publicBase, true},
        {"http://127.0.0.1/a.mp3", publicBase, false},
        {"http://127.0.0.1:22/a.mp3", publicBase, false},
        {"http://10.0.0.1/a.mp3", publicBase, false},
        {"http://172.16.5.4/a.mp3", publicBase, false},
        {"http://192.168.1.1/a.mp3", publicBase, false},
        {"http://169.254.169.254/latest/meta-data", publicBase, false},
        {"http://0.0.0.0/a.mp3", publicBase, false},
        {"http://[::1]/a.mp3", publicBase, false},
        {"http://[fc00::1]/a.mp3", publicBase, false},
        {"http://[fe80::1]/a.mp3", publicBase, false},
        {"http://localhost/a.mp3", publicBase, false},
        {"http://2130706433/a.mp3", publicBase, false},
        {"http://127.0.0.1:8080/a.mp3", "http://127.0.0.1:8080", true},
        {"http://192.168.1.9/a.mp3", "http://192.168.1.2", true},
        // The fetch's address check, unchanged.
        {"ftp://cdn.example.org/a.mp3", publicBase, false},
        {"https://cdn.example.org/a b.mp3", publicBase, false},
        {"https://cdn.example.org/" + std::string(1100, 'a') + ".mp3", publicBase, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::IsFetchableFileAddress(c.address, c.base), c.allowed) << c.address << " for " << c.base;
}

// One object runs through the whole test, so the order of the calls matters: each expected wait
// depends on the starts before it. Doubling gives 960,000 ms at the fifth start; the sixth would
// be 1,920,000 and is held at 1,800,000.
TEST(CoolDown, SixtySecondsDoublingToThirtyMinutesOrWhatRetryAfterSays) {
    query::CoolDown coolDown("Test");
    long expected[] = {60'000, 120'000, 240'000, 480'000, 960'000, 1'800'000, 1'800'000};
    for (long ms : expected)
        EXPECT_EQ(coolDown.start(std::nullopt), ms);
    coolDown.answered();
    EXPECT_EQ(coolDown.start(std::nullopt), 60'000) << "an answer starts the doubling again";
    // A wait named by the service replaces the computed one, even when it is shorter than the
    // first step of 60,000, and is held to the same maximum. The last start is then the second
    // without a named wait since answered(), hence 120,000.
    EXPECT_EQ(coolDown.start(5'000), 5'000);
    EXPECT_EQ(coolDown.start(99'999'999), 1'800'000) << "a service cannot shut itself off for good";
    EXPECT_EQ(coolDown.start(std::nullopt), 120'000) << "Retry-After does not count in the doubling";
}

// The two empty-looking results differ. A date already past gives 0, a valid wait that is over,
// while a missing, negative or unreadable value gives nullopt, with which CoolDown::start falls
// back to its doubling. Seconds become milliseconds, 120 giving 120'000, and both forms are held
// to 1'800'000. The header's name is matched without case, and the blank after the colon may be
// missing.
TEST(CoolDown, ReadsRetryAfterInSecondsOrAsAnHttpDate) {
    struct Case {
        std::string headers;
        std::optional<long> ms;
    } cases[] = {
        {"HTTP/1.1 429 Too Many Requests\r\nRetry-After: 120\r\n\r\n", 120'000},
        {"HTTP/1.1 503 x\r\nretry-after:7\r\n\r\n", 7'000},
        {"HTTP/1.1 429 x\r\nRetry-After: 99999999\r\n\r\n", 1'800'000},
        {"HTTP/1.1 429 x\r\nRetry-After: Wed, 21 Oct 2015 07:28:00 GMT\r\n\r\n", 0},
        {"HTTP/1.1 429 x\r\nRetry-After: Fri, 31 Dec 2100 23:59:59 GMT\r\n\r\n", 1'800'000},
        {"HTTP/1.1 429 x\r\nRetry-After: soon\r\n\r\n", std::nullopt},
        {"HTTP/1.1 429 x\r\nRetry-After: -5\r\n\r\n", std::nullopt},
        {"HTTP/1.1 429 x\r\n\r\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::RetryAfterMs(c.headers), c.ms) << c.headers;
}

// Of the fourteen entries the first four are kept. An entry is dropped on its own, without failing
// the page, when its address is missing, not a string or not http or https, when its file type is
// missing or not a playable one, or when it is marked mature, as a boolean or as the string
// "true".
TEST(OpenverseAnswers, KeepPlayableFilesAtWebAddresses) {
    std::string error;
    auto answer = query::ReadOpenverseAnswer(R"json({"result_count":9,"page_count":3,"page":1,"results":[
        {"url":"https://cdn.test/a.mp3","title":"Blue","creator":"Ann","filetype":"mp3","filesize":1234,"mature":false},
        {"url":"https://cdn.test/b.ogg","title":"Moon","creator":null,"filetype":"OGG","filesize":null},
        {"url":"http://cdn.test/c.flac","title":"","creator":"Bo","filetype":"flac","filesize":"77"},
        {"url":"https://cdn.test/d.mp3","title":"Big","filetype":"mp3","filesize":99999999999},
        {"title":"No url","filetype":"mp3"},
        {"url":null,"filetype":"mp3"},
        {"url":"ftp://cdn.test/e.mp3","filetype":"mp3"},
        {"url":"javascript:alert(1)","filetype":"mp3"},
        {"url":"https://cdn.test/f.aiff","filetype":"aiff"},
        {"url":"https://cdn.test/g.mp3","filetype":null},
        {"url":"https://cdn.test/h.mp3","filetype":"mp3","mature":true},
        {"url":"https://cdn.test/i.mp3","filetype":"mp3","mature":"true"},
        {"url":["https://cdn.test/j.mp3"],"filetype":"mp3"},
        "https://cdn.test/k.mp3"]})json",
                                             20, error);
    ASSERT_TRUE(answer) << error;
    ASSERT_EQ(answer->results.size(), 4u);
    EXPECT_EQ(answer->results[0].url, "https://cdn.test/a.mp3");
    EXPECT_EQ(answer->results[0].title, "Ann - Blue");
    EXPECT_EQ(answer->results[0].size, 1234);
    EXPECT_EQ(answer->results[1].title, "Moon");
    EXPECT_EQ(answer->results[1].size, 0) << "a null size is unknown";
    EXPECT_EQ(answer->results[2].title, "Bo - c") << "without a title, the words of the file's name";
    EXPECT_EQ(answer->results[2].size, 77);
    // A size of 99999999999 is treated like an unknown one: it becomes 0 and the entry stays.
    EXPECT_EQ(answer->results[3].size, 0);
    // The answer is the last page although it says page 1 of 3, because its fourteen entries are
    // fewer than the 20 asked for.
    EXPECT_TRUE(answer->last) << "fewer results than a page holds";

    // The opposite case: 30 entries where 20 were asked for, on page 1 of 5. The surplus is cut
    // off and the walk may go on to the next page.
    std::string page = R"({"page":1,"page_count":5,"results":[)";
    for (int n = 0; n < 30; ++n)
        page += std::string(n ? "," : "") + R"({"url":"https://cdn.test/)" + std::to_string(n) +
                R"(.mp3","filetype":"mp3"})";
    answer = query::ReadOpenverseAnswer(page + "]}", 20, error);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->results.size(), 20u) << "a page gives at most what was asked for";
    EXPECT_FALSE(answer->last);

    // Each body must give no answer and an error text: nothing at all, a web page, results that
    // are no array, an object without results, a bare array, and brackets nested 1000 deep.
    for (const std::string& bad : std::vector<std::string>{"", "<html>", R"({"results":{}})", R"({"detail":"throttled"})", R"([])",
                            std::string(1000, '[') + std::string(1000, ']')}) {
        EXPECT_FALSE(query::ReadOpenverseAnswer(bad, 20, error)) << bad.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
