// The Openverse search run in this process against the fake web service: what
// it asks for, which results it stores, and how it takes answers it cannot use.

#include "worker_harness.h"

#include "query/openverse_search.h"
#include "store/store.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>

namespace querytest {
namespace {

using Music = WorkerTest::Music;
using Clock = std::chrono::steady_clock;

// Each test puts answers into the fake web, runs a search to its end through search(), and reads
// the stored rows back by query id. The service state lives as long as the fixture, so a cool-down
// begun by one search holds for later ones in the same test.
class OpenverseSearchTest : public ::testing::Test, public WorkerTest {
protected:
    // The members are built before this body runs, so web already has its address.
    OpenverseSearchTest() { useSettings(0); }

    // Starts from the settings in force and changes two of them, so the others stay as they were.
    void useSettings(double timeScale) {
        platform::Settings settings = platform::settings();
        settings.openverseUrl = web.base();
        settings.timeScale = timeScale;
        platform::setSettings(settings);
    }

    // The id goes out through queryId because the stored rows are looked up by it.
    query::SearchResult search(const std::string& text, int type, int maxResults, int& queryId) {
        // The 7 saved here and the 7 in the request must agree; it comes back as previewTime in
        // the stored rows.
        queryId = saveQuery(text, type, store::kPreview, maxResults, 7);
        query::SearchRequest request{kDataFolder, queryId, text, type, store::kPreview, maxResults, 7, 0};
        query::SearchResult result = query::OpenverseSearch(request, openverse);
        // The request dies with this call, so its hit count is kept for the test to read.
        lastHits = request.hits;
        return result;
    }

    // A page of n results, "/f/<page>-<n>.mp3".
    std::string page(int number, int n) const {
        // The page number is part of each path, so rows of different pages never share an address:
        // page(2, 5) gives /f/2-0.mp3 to /f/2-4.mp3.
        std::string table;
        for (int i = 0; i < n; ++i)
            table += "/f/" + std::to_string(number) + "-" + std::to_string(i) + ".mp3\tT\tC\tmp3\t10\n";
        return table;
    }

    FakeWeb web;
    query::ServiceState openverse{"Openverse"};
    // Minus one cannot be taken for a count before the first search has run.
    int lastHits = -1;
};

TEST_F(OpenverseSearchTest, AsksForMusicInTheWordModesFormWithTheProgramsOwnUserAgent) {
    // Only q differs between the modes: %20%7C%20 is a bar between blanks, and %22 is the
    // quotation mark around a phrase.
    const std::pair<int, std::string> cases[] = {
        {store::kAllWords, "/v1/audio/?q=blue%20moon&category=music&page_size=20&page=1"},
        {store::kAnyWord, "/v1/audio/?q=blue%20%7C%20moon&category=music&page_size=20&page=1"},
        {store::kExactPhrase, "/v1/audio/?q=%22blue%20moon%22&category=music&page_size=20&page=1"},
    };
    for (const auto& [type, request] : cases) {
        int id = 0;
        EXPECT_EQ(search("blue moon", type, 10, id), query::kSearchDone) << type;
        // The whole request is compared and must occur once, so neither a changed parameter nor a
        // repeat passes.
        EXPECT_EQ(web.requests(request), 1) << request;
    }
    EXPECT_EQ(web.agents("/v1/audio/"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});
    int id = 0;
    EXPECT_EQ(search(" - | ", store::kAllWords, 10, id), query::kSearchDone) << "no words: nothing to ask";
    // The three are those of the loop above, which shows that the search without words sent
    // nothing.
    EXPECT_EQ(web.requestsStartingWith("/v1/"), 3);
}

TEST_F(OpenverseSearchTest, StoresPlayableResultsAsWebFilesUnderCreatorAndTitle) {
    // Each round adds the six characters of a JSON escape, which decodes to one letter of two
    // UTF-8 bytes, 6,000 bytes in all.
    std::string accents;
    for (int n = 0; n < 3000; ++n)
        accents += "\\u00e9";
    // Ten entries, of which five may be stored. The raw string is closed and reopened around the
    // long title, so that its escapes can be joined in.
    web.write("openverse/search/blue moon/1.json", R"({"result_count":9,"page_count":1,"page":1,"results":[
        {"url":"@BASE@/open/blue.mp3","title":"Blue Moon","creator":"Ann","filetype":"mp3","filesize":1234},
        {"url":"@BASE@/open/moon.ogg","title":"Moon","creator":null,"filetype":"ogg","filesize":null},
        {"url":"@BASE@/open/Don't_Stop.mp3","title":"Don't","creator":"Bo","filetype":"mp3"},
        {"url":"@BASE@/open/tricky.flac","title":"\u202eevil\u202c\r\nname\u2028","creator":"X\u0085","filetype":"FLAC"},
        {"url":"@BASE@/open/long.mp3","title":")" + accents + R"(","filetype":"mp3"},
        {"url":"@BASE@/open/mature.mp3","title":"Mature","filetype":"mp3","mature":true},
        {"url":"@BASE@/open/image.jpg","title":"Image","filetype":"jpg"},
        {"title":"No url","filetype":"mp3"},
        {"url":"ftp://127.0.0.1/x.mp3","filetype":"mp3"},
        {"url":"@BASE@/open/with space.mp3","title":"Space","filetype":"mp3"}]})");

    int id = 0;
    ASSERT_EQ(search("blue moon", store::kAllWords, 20, id), query::kSearchDone);
    // A null creator leaves the title alone, and a null or absent size is stored as 0. The
    // apostrophe becomes %27 in the address but a blank in the text, while direction marks and
    // line breaks vanish.
    std::map<std::string, std::pair<std::string, int>> expected = {
        {web.base() + "/open/blue.mp3", {"Ann - Blue Moon", 1234}},
        {web.base() + "/open/moon.ogg", {"Moon", 0}},
        {web.base() + "/open/Don%27t_Stop.mp3", {"Bo - Don t", 0}},
        {web.base() + "/open/tricky.flac", {"X - evilname", 0}},
        {web.base() + "/open/long.mp3", {"", 0}},
    };
    // An address the fetch would send otherwise than written (a blank) is not stored.
    std::map<std::string, std::pair<std::string, int>> stored = items(id);
    // Were the row absent, this lookup would add an empty one, and the size check below would
    // fail.
    std::string& longTitle = stored[web.base() + "/open/long.mp3"].first;
    EXPECT_EQ(longTitle.size(), store::kMusicTextLimit - 1) << "3,000 \"é\" cut at a letter's end";
    // The argument is a set of two bytes, so this shows that nothing else, such as an ellipsis,
    // was put into the title.
    EXPECT_EQ(longTitle.find_first_not_of("\xC3\xA9"), std::string::npos);
    // Emptied through the reference, to match the blank title in the expected map.
    longTitle.clear();
    EXPECT_EQ(stored, expected);
    // For tricky.flac the answer said FLAC, and the description must equal the "flac" after the
    // last dot.
    for (const Music& m : music(id)) {
        // The type in lower case names the copy where an address has no extension.
        EXPECT_EQ(m.description, m.musicId.substr(m.musicId.rfind('.') + 1)) << m.musicId;
        EXPECT_EQ(m.domain, store::kWebFile) << m.musicId;
        EXPECT_EQ(m.preview, 1) << m.musicId;
        EXPECT_EQ(m.previewTime, 7) << m.musicId;
    }
    EXPECT_EQ(web.requestsStartingWith("/open/"), 0) << "nothing is probed";
    EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(OpenverseSearchTest, APassReadsAtMostThreePagesAndStopsAtTheLastOrAtMaxResults) {
    // Five full pages exist, so stopping after three cannot come from a lack of results.
    for (int p = 1; p <= 5; ++p)
        web.write("openverse/search/many/" + std::to_string(p) + ".tsv", page(p, 20));
    web.write("openverse/search/short/1.tsv", page(1, 20));
    web.write("openverse/search/short/2.tsv", page(2, 5));
    // This page is full and ready: asking for it would show as a third request and 45 rows.
    web.write("openverse/search/short/3.tsv", page(3, 20));
    web.write("openverse/search/max/1.tsv", page(1, 20));
    web.write("openverse/search/max/2.tsv", page(2, 20));

    int many = 0, shortId = 0, max = 0;
    EXPECT_EQ(search("many", store::kAllWords, 100, many), query::kSearchDone);
    EXPECT_EQ(search("short", store::kAllWords, 100, shortId), query::kSearchDone);
    EXPECT_EQ(search("max", store::kAllWords, 25, max), query::kSearchDone);
    EXPECT_EQ(web.requestsStartingWith("/v1/audio/?q=many"), 3);
    EXPECT_EQ(music(many).size(), 60u);
    EXPECT_EQ(web.requestsStartingWith("/v1/audio/?q=short"), 2) << "page 2 held fewer than 20";
    EXPECT_EQ(music(shortId).size(), 25u);
    EXPECT_EQ(web.requestsStartingWith("/v1/audio/?q=max"), 2);
    // All 20 rows of page 1 and the first 5 of page 2.
    EXPECT_EQ(music(max).size(), 25u);
    // Holds the count of the latest search() call, so the search for "max" must stay the last one.
    EXPECT_EQ(lastHits, 25);
}

TEST_F(OpenverseSearchTest, AnAnswerThatCannotBeUsedEndsTheSearchWithZero) {
    // The closing empty object follows the last comma and keeps the JSON well formed, so only its
    // size of over 3,000,000 bytes sets this answer apart.
    std::string huge = "{\"results\":[";
    while (huge.size() < 3'000'000)
        huge += "{\"url\":\"http://x.test/a.mp3\",\"filetype\":\"mp3\",\"title\":\"" + std::string(200, 'x') + "\"},";
    huge += "{}]}";
    // Both statuses count as failures, unlike 429. The nested brackets are valid JSON 100,000
    // levels deep, and the last three parse but hold no results array in a top-level object.
    const std::pair<std::string, std::string> cases[] = {
        {"1.status", "400"},
        {"1.status", "500"},
        {"1.json", "<html><body>busy</body></html>"},
        {"1.json", std::string(100000, '[') + std::string(100000, ']')},
        {"1.json", huge},
        {"1.json", "{\"results\":\"many\"}"},
        {"1.json", "{\"detail\":\"Invalid page\"}"},
        {"1.json", "[{\"url\":\"http://x.test/a.mp3\"}]"},
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        // A word of its own gives each case its own folder, so no earlier answer can be served for
        // it.
        std::string word = "bad" + std::to_string(n);
        web.write("openverse/search/" + word + "/" + cases[n].first, cases[n].second);
        int id = 0;
        EXPECT_EQ(search(word, store::kAllWords, 10, id), query::kSearchFailed) << cases[n].second.substr(0, 80);
        EXPECT_TRUE(music(id).empty());
    }
    EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(OpenverseSearchTest, A429StartsACoolDownAndAPassEndsAtItsDeadline) {
    // Replaces the constructor's scale of 0 before the search whose cool-down must still be
    // running afterwards.
    useSettings(1);
    web.write("openverse/search/busy/1.status", "429 120");
    // A usable page waits here, so only the cool-down can keep the second search from succeeding.
    web.write("openverse/search/later/1.tsv", page(1, 3));
    int busy = 0, later = 0;
    EXPECT_EQ(search("busy", store::kAllWords, 10, busy), query::kSearchRefused);
    EXPECT_EQ(search("later", store::kAllWords, 10, later), query::kSearchCoolingDown)
        << "not asked during the cool-down";
    EXPECT_EQ(web.requestsStartingWith("/v1/"), 1);
    EXPECT_TRUE(openverse.coolDown.active());

    // The fixture's state is cooling down and would end the search before it asked, so the hanging
    // case needs another.
    query::ServiceState fresh{"Openverse"};
    fresh.passMs = 2000;
    web.write("openverse/search/hang/1.hang", "");
    int hang = saveQuery("hang", 1, store::kPreview, 10);
    // Built by hand because search() always passes the fixture's state.
    query::SearchRequest request{kDataFolder, hang, "hang", 1, store::kPreview, 10, 7, 0};
    auto start = Clock::now();
    EXPECT_EQ(query::OpenverseSearch(request, fresh), query::kSearchFailed);
    // Far above the pass limit of 2,000 ms, so a slow machine passes but a search that waits on
    // the silent server does not.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(20));
    EXPECT_FALSE(fresh.coolDown.active()) << "silence is no refusal";
    EXPECT_TRUE(workFilesLeft().empty());
}

}  // namespace
}  // namespace querytest
