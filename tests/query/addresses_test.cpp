#include "query/addresses.h"
#include "query/links.h"
#include "query/youtube_search.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayTime, ReadsColonSeparatedParts) {
    const std::pair<std::string, int> cases[] = {
        {"3:45", 225}, {"1:02:03", 3723}, {"59", 59}, {"0:00", 0},
        {"", 0}, {":::", 0}, {"1::30", 90}, {":5:", 5},
        {"1:2:3:4", 3723},      // further parts ignored
        {"a:30", 30},           // a part without leading digits counts 0
        {"12abc", 12}, {" 3:45", 45}, {"-1:30", 30},
        {"99999999999", 2147483647},
        {std::string(259, '1').substr(0, 258) + "9", 2147483647},
        {std::string(259, ':') + "45", 0},  // only the first 259 characters count
    };
    for (auto [text, seconds] : cases)
        EXPECT_EQ(query::PlayTime(text), seconds) << '"' << text << '"';
}

TEST(WordsPart, JoinsWordsByQueryType) {
    struct Case {
        std::string text;
        int type;
        std::string expected;
    };
    const Case cases[] = {
        {"blue moon", 1, "blue+moon"},
        {"a  b", 1, "a+b"},
        {"  red hot ", 2, "+%28red+OR+hot+%29"},
        {"blue moon", 4, "+%22blue+moon+%22"},
        {"blue", 1, "blue"},
        {"blue", 2, "+%28blue+%29"},
        {"", 1, ""},
        {"   ", 4, "+%22+%22"},
        // Characters that would change the address are percent-encoded.
        {"r&b 100% c# a+b why?", 1, "r%26b+100%25+c%23+a%2Bb+why%3F"},
        {"caf\xC3\xA9 a\tb", 1, "caf%C3%A9+a%09b"},
        // Everything else goes in as it is.
        {"ac/dc don't (live) \"x\" a=b", 1, "ac/dc+don't+(live)+\"x\"+a=b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::WordsPart(c.text, c.type), c.expected) << c.text << " type " << c.type;
}

TEST(ResultAddresses, FollowTheServicesPaths) {
    EXPECT_EQ(query::YouTubeResultsAddress("http://yt", "red hot", 2, 3),
              "http://yt/results?search_type=videos&search_sort=relevance&search_category=10"
              "&search_query=+%28red+OR+hot+%29&page=3");
    EXPECT_EQ(query::YouTubeResultsAddress("http://yt", "blue moon", 1, 1),
              "http://yt/results?search_type=videos&search_sort=relevance&search_category=10"
              "&search_query=blue+moon&page=1");
    EXPECT_EQ(query::GoogleResultsAddress("http://g", "red hot", 1, 2),
              "http://g/search?q=red+hot+-inurl:(htm|html|php|pls|txt)+intitle:index.of+\"last+modified\""
              "+(wma|mp3)&hl=en&&start=10");
    EXPECT_EQ(query::GoogleResultsAddress("http://g", "red hot", 4, 1),
              "http://g/search?q=+%22red+hot+%22+-inurl:(htm|html|php|pls|txt)+intitle:index.of+\"last+modified\""
              "+(wma|mp3)&hl=en&");
    EXPECT_TRUE(query::GoogleResultsAddress("http://g", "x", 1, 51).ends_with("&hl=en&&start=500"));
}

TEST(ArchiveQuery, JoinsEscapedWordsByQueryTypeAndAsksForAudio) {
    struct Case {
        std::string text;
        int type;
        std::string expected;
    };
    const Case cases[] = {
        {"blue moon", 1, "(blue AND moon) AND mediatype:audio"},
        {"  blue   moon ", 2, "(blue OR moon) AND mediatype:audio"},
        {"blue moon", 4, "\"blue moon\" AND mediatype:audio"},
        {"blue", 3, "(blue) AND mediatype:audio"},  // other types join as all words
        // Every character with a meaning in the query language loses it.
        {"ac/dc a+b -x c&&d e||f !g (h) {i} [j] k^2 \"l\" m~ n* o? p:q r\\s", 1,
         "(ac\\/dc AND a\\+b AND \\-x AND c\\&\\&d AND e\\|\\|f AND \\!g AND \\(h\\) AND \\{i\\} AND \\[j\\] AND "
         "k\\^2 AND \\\"l\\\" AND m\\~ AND n\\* AND o\\? AND p\\:q AND r\\\\s) AND mediatype:audio"},
        {"don't stop", 4, "\"don't stop\" AND mediatype:audio"},
        {"", 1, ""},
        {"   ", 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::ArchiveQuery(c.text, c.type), c.expected) << c.text << " type " << c.type;
}

TEST(ArchiveAddresses, FollowTheServicesDocumentedForms) {
    EXPECT_EQ(query::ArchiveSearchAddress("https://archive.test", "blue moon", 1, 1),
              "https://archive.test/advancedsearch.php?q=%28blue%20AND%20moon%29%20AND%20mediatype%3Aaudio"
              "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=1&output=json");
    EXPECT_EQ(query::ArchiveSearchAddress("http://a", "r&b caf\xC3\xA9", 2, 10),
              "http://a/advancedsearch.php?q=%28r%5C%26b%20OR%20caf%C3%A9%29%20AND%20mediatype%3Aaudio"
              "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=10&output=json");
    EXPECT_EQ(query::ArchiveSearchAddress("http://a", "blue moon", 4, 2),
              "http://a/advancedsearch.php?q=%22blue%20moon%22%20AND%20mediatype%3Aaudio"
              "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=2&output=json");
    EXPECT_EQ(query::ArchiveMetadataAddress("https://archive.test", "gd1977-05-08.sbd"),
              "https://archive.test/metadata/gd1977-05-08.sbd");
}

TEST(WordMatch, NeedsEveryWordOrAnyWord) {
    struct Case {
        std::string link;
        std::string text;
        int type;
        bool matches;
    };
    const Case cases[] = {
        {"Blue%20Moon.mp3", "blue moon", 1, true},
        {"Blue%20Moon.mp3", "moon blue", 4, true},  // order does not matter
        {"Blue%20Sky.mp3", "blue moon", 1, false},
        {"Blue%20Sky.mp3", "blue moon", 2, true},
        {"Red%20Sky.mp3", "blue moon", 2, false},
        {"blue_moon-live.MP3", "blue moon", 1, true},
        {"BLUEMOON.MP3", "blue moon", 1, true},      // separators removed before looking
        {"blue.moon.mp3", "bluemoon", 1, true},
        {"Blue%20Moon.mp3", "blue-moon", 1, true},   // the query splits at separators too
        {"anything.mp3", "+-.,", 1, true},           // no words: all pass, any fails
        {"anything.mp3", "+-.,", 4, true},
        {"anything.mp3", "+-.,", 2, false},
        {"anything.mp3", "", 1, true},
        {"Caf\xC3\xA9\xC2\xA7" "Blue.mp3", "caf\xC3\xA9 blue", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::WordMatch(c.link, c.text, c.type), c.matches) << c.link << " / " << c.text << " / " << c.type;
}

TEST(LinkTitle, BlanksEscapesAndJoinsTheWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"Artist%20-%20Song_Name.mp3", "Artist Song Name mp3"},
        {"Blue Moon.MP3", "Blue Moon MP3"},
        {"%41bc", "bc"},
        {"a%2", "a 2"},   // a "%" among the last two characters stays (and separates)
        {"a%", "a"},
        {"http://h.example/dir/x.mp3", "http h example dir x mp3"},
        {"...", ""},
        {"", ""},
        {"a\xC2\xB4" "b", "a b"},
        {"gar\xC3\xA7on.mp3", "gar\xC3\xA7on mp3"},  // UTF-8: a continuation byte is no separator
    };
    for (auto [link, title] : cases)
        EXPECT_EQ(query::LinkTitle(link), title) << link;
}

TEST(FullAddress, AppendsRelativeLinksToThePageAddress) {
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"http://other/x.mp3", "http://h/dir/", "http://other/x.mp3"},
        {"x.mp3", "http://h/dir/", "http://h/dir/x.mp3"},
        {"x.mp3", "http://h/dir", "http://h/dir//x.mp3"},
        {"HTTP://other/x.mp3", "http://h/dir/", "http://h/dir/HTTP://other/x.mp3"},
        {"https://other/x.mp3", "http://h/", "http://h/https://other/x.mp3"},
        {"/abs/x.mp3", "http://h/dir/", "http://h/dir//abs/x.mp3"},
    };
    for (auto [link, page, full] : cases)
        EXPECT_EQ(query::FullAddress(link, page), full) << link << " on " << page;
}

TEST(WithQuotesEncoded, WritesEverySingleQuoteAsPercent27) {
    EXPECT_EQ(query::WithQuotesEncoded("http://h/Don't Stop.mp3"), "http://h/Don%27t Stop.mp3");
    EXPECT_EQ(query::WithQuotesEncoded("http://h/Rock 'n' Roll/''.mp3"), "http://h/Rock %27n%27 Roll/%27%27.mp3");
    EXPECT_EQ(query::WithQuotesEncoded("http://h/a%27b \"c\".mp3"), "http://h/a%27b \"c\".mp3");
}

}  // namespace
