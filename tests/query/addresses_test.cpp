/*
 * Pins the exact text that the query functions build: search addresses for YouTube, Google, the
 * archive and Openverse, and titles and full addresses made from links. Tables of input and
 * expected output carry the cases, and the failure message names the input. In the queries, type 1
 * asks for all words, 2 for one of them and 4 for the exact phrase. The base addresses are made up
 * and only compared as text, so nothing is fetched. The words part of a query has a test of its
 * own next to the test of the address that contains it, so a change to the words shows up in both.
 */
#include "query/addresses.h"
#include "query/links.h"
#include "query/youtube_search.h"

#include <gtest/gtest.h>

namespace {

// Each further part multiplies the sum so far by 60, so "1:02:03" is (1 x 60 + 2) x 60 + 3 = 3723.
// Empty parts are skipped rather than counted as zero: "1::30" is 1 x 60 + 30 = 90, not 3630.
TEST(PlayTime, ReadsColonSeparatedParts) {
    // A part is read from its first character, so the blank in " 3:45" and the sign in "-1:30"
    // make those parts 0. A number too large for an int stops at 2147483647 instead of wrapping.
    // In the last case the 45 lies behind the 259th character; were it read, the result would be
    // 45, as the empty parts before it do not count.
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

// Words are split at blanks only, so a run of blanks gives no empty word and a tab stays inside
// its word as %09. Type 2 puts the words between "+%28" and "+%29", type 4 between "+%22" and
// "+%22"; both marks are written even for a single word or for none.
TEST(WordsPart, JoinsWordsByQueryType) {
    struct Case {
        std::string text;
        int type;
        std::string expected;
    };
    // A plus sign typed by the user must become %2B, because a bare "+" in the address stands for
    // a blank. The same goes for "&", "#", "%" and "?", which would end or split the parameter.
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

// YouTube gets the page number as it is. Google gets the number of results to skip, (page - 1) x
// 10, so page 2 gives start=10 and page 51 gives start=500; page 1 has no start at all and ends
// with the bare "&".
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
    // A phrase brings its own leading "+", which therefore follows "q=" directly.
    EXPECT_EQ(query::GoogleResultsAddress("http://g", "red hot", 4, 1),
              "http://g/search?q=+%22red+hot+%22+-inurl:(htm|html|php|pls|txt)+intitle:index.of+\"last+modified\""
              "+(wma|mp3)&hl=en&");
    EXPECT_TRUE(query::GoogleResultsAddress("http://g", "x", 1, 51).ends_with("&hl=en&&start=500"));
}

// The filter constant is compared with its full text first, because the cases below append that
// same constant and would not notice a change in it.
TEST(ArchiveQuery, JoinsEscapedWordsByQueryTypeAndAsksForMusicOnly) {
    const std::string filter = std::string(" AND ") + query::kArchiveFilter;
    EXPECT_EQ(filter,
              " AND (mediatype:audio OR mediatype:etree) AND NOT access-restricted-item:true AND NOT "
              "collection:(librivoxaudio OR audio_bookspoetry OR podcasts OR oldtimeradio OR audio_religion)");
    struct Case {
        std::string text;
        int type;
        std::string expected;  // without the filter
    };
    // Typed words are put in lower case, since the query language knows its operators only in
    // capitals: "AND" becomes the plain word "and". "<" and ">" are removed instead of escaped, so
    // "a<b" turns into "ab" and "<>" leaves no word behind.
    const Case cases[] = {
        {"blue moon", 1, "(blue AND moon)"},
        {"  blue   moon ", 2, "(blue OR moon)"},
        {"blue moon", 4, "\"blue moon\""},
        {"blue", 3, "(blue)"},  // other types join as all words
        // Every character with a meaning in the query language loses it.
        {"ac/dc a+b -x c&&d e||f !g (h) {i} [j] k^2 \"l\" m~ n* o? p:q r\\s t=u", 1,
         "(ac\\/dc AND a\\+b AND \\-x AND c\\&\\&d AND e\\|\\|f AND \\!g AND \\(h\\) AND \\{i\\} AND \\[j\\] AND "
         "k\\^2 AND \\\"l\\\" AND m\\~ AND n\\* AND o\\? AND p\\:q AND r\\\\s AND t\\=u)"},
        // Operators the user typed are words; ranges are dropped.
        {"Rock AND Roll OR NOT", 1, "(rock AND and AND roll AND or AND not)"},
        {"a<b >c <>", 2, "(ab OR c)"},
        {"don't stop", 4, "\"don't stop\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::ArchiveQuery(c.text, c.type), c.expected + filter) << c.text << " type " << c.type;
    // Without words the result is empty and lacks even the filter; the filter alone would ask for
    // all the music there is.
    for (const char* empty : {"", "   ", "<> >"})
        EXPECT_EQ(query::ArchiveQuery(empty, 1), "") << empty;
}

// The query is escaped twice, first for the query language and then for the address: "r&b" becomes
// "r\&b" and then "r%5C%26b". The rows and the page go in as given.
TEST(ArchiveAddresses, FollowTheServicesDocumentedForms) {
    const std::string filter =
        "%20AND%20%28mediatype%3Aaudio%20OR%20mediatype%3Aetree%29%20AND%20NOT%20access-restricted-item%3Atrue"
        "%20AND%20NOT%20collection%3A%28librivoxaudio%20OR%20audio_bookspoetry%20OR%20podcasts%20OR%20oldtimeradio"
        "%20OR%20audio_religion%29";
    EXPECT_EQ(query::ArchiveSearchAddress("https://archive.test", "blue moon", 1, 1, 20),
              "https://archive.test/advancedsearch.php?q=%28blue%20AND%20moon%29" + filter +
                  "&fl[]=identifier&fl[]=title&fl[]=creator&rows=20&page=1&output=json");
    EXPECT_EQ(query::ArchiveSearchAddress("http://a", "r&b caf\xC3\xA9", 2, 10, 50),
              "http://a/advancedsearch.php?q=%28r%5C%26b%20OR%20caf%C3%A9%29" + filter +
                  "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=10&output=json");
    EXPECT_EQ(query::ArchiveSearchAddress("http://a", "blue moon", 4, 2, 20),
              "http://a/advancedsearch.php?q=%22blue%20moon%22" + filter +
                  "&fl[]=identifier&fl[]=title&fl[]=creator&rows=20&page=2&output=json");
    EXPECT_EQ(query::ArchiveMetadataAddress("https://archive.test", "gd1977-05-08.sbd"),
              "https://archive.test/metadata/gd1977-05-08.sbd");
}

TEST(OpenverseQuery, WordsInTheServicesSyntaxWithoutItsOperators) {
    struct Case {
        std::string text;
        int type;
        std::string expected;
    };
    // Three words of 50 with two blanks make 152 bytes; a fourth would make 203. The "x" behind it
    // would still fit, at 154, but is left out too: the query ends at the first word that does not
    // fit.
    const std::string word50(50, 'w');
    const Case cases[] = {
        {"blue moon", 1, "blue moon"},
        {"  blue   moon ", 2, "blue | moon"},
        {"blue moon", 4, "\"blue moon\""},
        {"blue", 3, "blue"},
        // + | - " * ( ) ~ \\ would be operators: they stand as blanks.
        {"hip-hop a+b c|d \"e\" f* (g) h~2 i\\j", 1, "hip hop a b c d e f g h 2 i j"},
        {"don't stop", 4, "\"don't stop\""},
        // The query stays within 200 bytes: the words that do not fit are left out.
        {word50 + " " + word50 + " " + word50 + " " + word50 + " x", 1, word50 + " " + word50 + " " + word50},
        {"", 1, ""},
        {"- + |", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query::OpenverseQuery(c.text, c.type), c.expected) << c.text << " type " << c.type;
    // 198 letters and two quotes are exactly 200 bytes. With 199 letters the only word is dropped,
    // and the result is empty rather than a pair of quotes around nothing.
    EXPECT_EQ(query::OpenverseQuery(std::string(198, 'w'), 4).size(), 200u) << "the quotes count";
    EXPECT_EQ(query::OpenverseQuery(std::string(199, 'w'), 4), "");
}

// The "|" between the words of type 2 is encoded as %7C with a blank on each side. The page size
// of 20 is no parameter of the function.
TEST(OpenverseAddresses, FollowTheServicesDocumentedForm) {
    EXPECT_EQ(query::OpenverseSearchAddress("https://api.openverse.test", "blue moon", 1, 1),
              "https://api.openverse.test/v1/audio/?q=blue%20moon&category=music&page_size=20&page=1");
    EXPECT_EQ(query::OpenverseSearchAddress("http://o", "r&b caf\xC3\xA9", 2, 3),
              "http://o/v1/audio/?q=r%26b%20%7C%20caf%C3%A9&category=music&page_size=20&page=3");
    EXPECT_EQ(query::OpenverseSearchAddress("http://o", "blue moon", 4, 2),
              "http://o/v1/audio/?q=%22blue%20moon%22&category=music&page_size=20&page=2");
}

// Types 1 and 4 give the same answer here, as only the presence of the words counts. The words are
// looked for inside the link's text without regard to case or word borders, which is why
// "bluemoon" is found in "blue.moon.mp3".
TEST(WordMatch, NeedsEveryWordOrAnyWord) {
    struct Case {
        std::string link;
        std::string text;
        int type;
        bool matches;
    };
    // In the last case the literal is split before "Blue" because a hex escape takes in all hex
    // digits that follow, and "B" is one.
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

// Escapes are blanked, not decoded: "%41bc" gives "bc", not "Abc". Runs of separators shrink to
// one blank, and none is left at either end.
TEST(LinkTitle, BlanksEscapesAndJoinsTheWords) {
    // The sign in "a\xC2\xB4" "b" is two bytes long and separates as a whole. The second byte of
    // "ç", A7, is also the second byte of the separator "§", so looking at single bytes would cut
    // "garçon" in two.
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

// Only the single quote changes. An existing %27 keeps its percent sign, so encoding a text a
// second time leaves it as it is.
TEST(WithQuotesEncoded, WritesEverySingleQuoteAsPercent27) {
    EXPECT_EQ(query::WithQuotesEncoded("http://h/Don't Stop.mp3"), "http://h/Don%27t Stop.mp3");
    EXPECT_EQ(query::WithQuotesEncoded("http://h/Rock 'n' Roll/''.mp3"), "http://h/Rock %27n%27 Roll/%27%27.mp3");
    EXPECT_EQ(query::WithQuotesEncoded("http://h/a%27b \"c\".mp3"), "http://h/a%27b \"c\".mp3");
}

}  // namespace
