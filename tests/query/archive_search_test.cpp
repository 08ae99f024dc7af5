// The archive search run in this process against the fake web service: what
// it asks for, which files it stores, and how it takes answers it cannot use.

#include "worker_harness.h"

#include "query/archive_search.h"
#include "store/store.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>

namespace querytest {
namespace {

using Music = WorkerTest::Music;

class ArchiveSearchTest : public ::testing::Test, public WorkerTest {
protected:
    ArchiveSearchTest() { useSettings(0); }

    void useSettings(double timeScale) {
        platform::Settings settings = platform::settings();
        settings.archiveUrl = web.base();
        settings.timeScale = timeScale;
        platform::setSettings(settings);
    }

    // Runs the archive search for a new query; its id goes to queryId.
    query::SearchResult search(const std::string& text, int type, int maxResults, int& queryId) {
        queryId = saveQuery(text, type, store::kPreview, maxResults, 7);
        return searchAgain(queryId, text, type, maxResults);
    }
    query::SearchResult searchAgain(int queryId, const std::string& text, int type, int maxResults) {
        query::SearchRequest request{kDataFolder, queryId, text, type, store::kPreview, maxResults, 7, 0};
        query::SearchResult result = query::ArchiveSearch(request);
        lastHits = request.hits;
        return result;
    }

    // The stored items of a query: address -> (title, length).
    std::map<std::string, std::pair<std::string, int>> items(int queryId) const {
        std::map<std::string, std::pair<std::string, int>> found;
        for (const Music& m : music(queryId))
            found[m.musicId] = {m.title, m.length};
        return found;
    }

    std::string address(const std::string& pathAndName) const { return web.base() + pathAndName; }

    FakeWeb web;
    int lastHits = -1;
};

const std::string kBlueMoonAll = "archive/search/(blue AND moon)/";

TEST_F(ArchiveSearchTest, AsksInTheWordModesFormWithTheProgramsOwnUserAgent) {
    struct Case {
        int type;
        std::string request;
    } cases[] = {
        {store::kAllWords, "/advancedsearch.php?q=%28blue%20AND%20moon%29%20AND%20mediatype%3Aaudio"
                           "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=1&output=json"},
        {store::kAnyWord, "/advancedsearch.php?q=%28blue%20OR%20moon%29%20AND%20mediatype%3Aaudio"
                          "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=1&output=json"},
        {store::kExactPhrase, "/advancedsearch.php?q=%22blue%20moon%22%20AND%20mediatype%3Aaudio"
                              "&fl[]=identifier&fl[]=title&fl[]=creator&rows=50&page=1&output=json"},
    };
    for (const Case& c : cases) {
        int id = 0;
        EXPECT_EQ(search("blue moon", c.type, 10, id), query::kSearchDone) << c.type;
        EXPECT_EQ(web.requests(c.request), 1) << c.request;
    }
    EXPECT_EQ(web.agents("/advancedsearch.php"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});

    int id = 0;
    EXPECT_EQ(search("   ", store::kAllWords, 10, id), query::kSearchDone) << "no words: nothing to ask";
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php"), 3);
}

TEST_F(ArchiveSearchTest, StoresTheOriginalAudioFilesWhoseNameTitleOrItemMatchTheWords) {
    web.write(kBlueMoonAll + "1.tsv",
              "sessions\tBlue Moon Sessions\tElla\n"
              "hall\tLive at the Hall\n"
              "derived\tMoons\tThe Band\n"
              "missing\tBlue Moon\n");
    // The item's title names the words: every original audio file qualifies.
    web.write("archive/metadata/sessions.tsv",
              "01 Intro.mp3\toriginal\tIntro\n"
              "01 Intro_64kb.mp3\tderivative\tIntro\n"
              "Blue Moon's Song (live) #1.OGG\n"
              "disc 2/track&1.flac\n"
              "cover.jpg\n"
              "notes.txt\n"
              "Secret.wma\t\t\tprivate\n");
    web.write("files/items/sessions/01 Intro.mp3", std::string(1234, 'a'));
    web.write("files/items/sessions/disc 2/track&1.flac", std::string(99, 'b'));
    // Otherwise a file qualifies by its name and title together.
    web.write("archive/metadata/hall.tsv",
              "blue moon.mp3\n"
              "moon river.mp3\toriginal\tBlue Note\n"
              "blue sky.mp3\toriginal\tSky\n"
              "blue.wma\n");
    // No original audio: the derivatives count.
    web.write("archive/metadata/derived.tsv",
              "blue moon.png\n"
              "blue moon_vbr.mp3\tderivative\n"
              "Sky.ogg\tderivative\tBlue Moon\n");

    int id = 0;
    ASSERT_EQ(search("blue moon", store::kAllWords, 20, id), query::kSearchDone);

    std::map<std::string, std::pair<std::string, int>> expected = {
        {address("/items/sessions/01%20Intro.mp3"), {"Ella - Intro", 1234}},
        {address("/items/sessions/Blue%20Moon%27s%20Song%20%28live%29%20%231.OGG"), {"Ella - Blue Moon Sessions", 0}},
        {address("/items/sessions/disc%202/track%261.flac"), {"Ella - Blue Moon Sessions", 99}},
        {address("/items/hall/blue%20moon.mp3"), {"Live at the Hall", 0}},
        {address("/items/hall/moon%20river.mp3"), {"Blue Note", 0}},
        {address("/items/derived/blue%20moon_vbr.mp3"), {"The Band - Moons", 0}},
        {address("/items/derived/Sky.ogg"), {"The Band - Blue Moon", 0}},
    };
    EXPECT_EQ(items(id), expected);
    for (const Music& m : music(id)) {
        EXPECT_EQ(m.domain, store::kWebFile) << m.musicId;
        EXPECT_EQ(m.description, " ") << m.musicId;
        EXPECT_EQ(m.preview, 1) << m.musicId;
        EXPECT_EQ(m.full, 0) << m.musicId;
        EXPECT_EQ(m.previewTime, 7) << m.musicId;
    }
    EXPECT_EQ(lastHits, 7);
    EXPECT_EQ(web.requests("/metadata/missing"), 1) << "an item that does not exist costs one request";
    EXPECT_EQ(web.requestsStartingWith("/items/"), 0) << "the sizes are known: no file is probed";
    EXPECT_EQ(web.agents("/metadata/"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});
    EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(ArchiveSearchTest, PagesEndOnAPageWithoutItemsAfterTenPagesAndAtMaxResults) {
    for (int page = 1; page <= 12; ++page) {
        std::string item = "t" + std::to_string(page);
        web.write("archive/search/(ten)/" + std::to_string(page) + ".tsv", item + "\tTen\n");
        web.write("archive/metadata/" + item + ".tsv", "ten.mp3\n");
    }
    web.write("archive/search/(two)/1.tsv", "a2\tTwo\nb2\tTwo\n");
    web.write("archive/metadata/a2.tsv", "two.mp3\n");
    web.write("archive/metadata/b2.tsv", "two.mp3\n");
    web.write("archive/search/(max)/1.tsv", "m1\tMax\nm2\tMax\n");
    web.write("archive/metadata/m1.tsv", "max 1.mp3\nmax 2.mp3\nmax 3.mp3\n");

    int ten = 0, two = 0, max = 0;
    EXPECT_EQ(search("ten", store::kAllWords, 100, ten), query::kSearchDone);
    EXPECT_EQ(search("two", store::kAllWords, 100, two), query::kSearchDone);
    EXPECT_EQ(search("max", store::kAllWords, 2, max), query::kSearchDone);

    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28ten%29"), 10);
    EXPECT_EQ(music(ten).size(), 10u);
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28two%29"), 2) << "page 2 has no item";
    EXPECT_EQ(music(two).size(), 2u);
    EXPECT_EQ(music(max).size(), 2u) << "MaxResults is reached inside the first item";
    EXPECT_EQ(lastHits, 2);
    EXPECT_EQ(web.requests("/metadata/m2"), 0);
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28max%29"), 1);

    // Searched again, the same files are found and not stored twice.
    EXPECT_EQ(searchAgain(two, "two", store::kAllWords, 100), query::kSearchDone);
    EXPECT_EQ(music(two).size(), 2u);
    EXPECT_EQ(lastHits, 2);
}

TEST_F(ArchiveSearchTest, AnAnswerThatCannotBeUsedOrARefusalEndsTheSearchWithZero) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string huge = "{\"response\":{\"docs\":[";
    while (huge.size() < 10'000'000)
        huge += "{\"identifier\":\"big\",\"title\":\"" + std::string(200, 'x') + "\"},";
    huge += "{\"identifier\":\"big\"}]}}";
    const std::pair<std::string, std::string> cases[] = {
        {"1.status", "429"},
        {"1.status", "503"},
        {"1.status", "404"},
        {"1.json", "<html><body>busy</body></html>"},
        {"1.json", "{\"error\":\"bad query\",\"response\":{\"docs\":[{\"identifier\":\"ok\"}]}}"},
        {"1.json", deep},
        {"1.json", huge},
        {"1.json", "{\"response\":{\"docs\":\"ok\"}}"},
        {"1.json", "{\"response\":[{\"docs\":[]}]}"},
        {"1.json", "[{\"identifier\":\"ok\"}]"},
        {"1.json", "{\"response\":{\"docs\":[{\"identifier\":\"ok\"}]"},
    };
    web.write("archive/metadata/ok.tsv", "bad.mp3\n");
    for (size_t n = 0; n < std::size(cases); ++n) {
        std::string word = "bad" + std::to_string(n);
        web.write("archive/search/(" + word + ")/" + cases[n].first, cases[n].second);
        int id = 0;
        EXPECT_EQ(search(word, store::kAllWords, 10, id), query::kSearchFailed) << cases[n].second.substr(0, 80);
        EXPECT_TRUE(music(id).empty()) << cases[n].second.substr(0, 80);
    }
    EXPECT_EQ(web.requestsStartingWith("/metadata/"), 0);

    // A refusal of an item's request ends the search too; what was stored stays.
    web.write("archive/search/(late)/1.tsv", "l1\tLate\nl2\tLate\nl3\tLate\n");
    web.write("archive/metadata/l1.tsv", "late.mp3\n");
    web.write("archive/metadata/l2.status", "429");
    web.write("archive/metadata/l3.tsv", "late.mp3\n");
    int late = 0;
    EXPECT_EQ(search("late", store::kAllWords, 10, late), query::kSearchFailed);
    EXPECT_EQ(music(late).size(), 1u);
    EXPECT_EQ(web.requests("/metadata/l3"), 0);
    EXPECT_TRUE(workFilesLeft().empty());
}

// Every answer about an item comes from a stranger: whatever it says, an
// address is the item's own server and folder, or nothing.
TEST_F(ArchiveSearchTest, HostileItemAnswersFailThatItemOrFileAndNeverLeaveTheItemsServer) {
    auto item = [](const std::string& server, const std::string& dir, const std::string& files) {
        return "{\"server\":" + server + ",\"dir\":" + dir + ",\"files\":" + files + "}";
    };
    const std::string file = "[{\"name\":\"blue.mp3\",\"source\":\"original\",\"size\":\"10\"}]";
    std::string huge = "{\"server\":\"@SERVER@\",\"dir\":\"/items/huge\",\"files\":[";
    while (huge.size() < 10'000'000)
        huge += "{\"name\":\"blue.mp3\",\"format\":\"" + std::string(200, 'x') + "\"},";
    huge += "{\"name\":\"blue.mp3\"}]}";
    // Items whose answer fails the whole item.
    const std::string failingItems[] = {
        item("\"evil.test@@SERVER@\"", "\"/items/x\"", file),
        item("\"http://@SERVER@\"", "\"/items/x\"", file),
        item("\"@SERVER@/x\"", "\"/items/x\"", file),
        item("\"@SERVER@\\r\\nX-Evil: 1\"", "\"/items/x\"", file),
        item("\"@SERVER@ \"", "\"/items/x\"", file),
        item("[\"@SERVER@\"]", "\"/items/x\"", file),
        item("127", "\"/items/x\"", file),
        // Hosts the address reader takes for other machines, and a port it would rewrite.
        item("\"0177.0.0.1\"", "\"/items/x\"", file),
        item("\"063.0.0.1\"", "\"/items/x\"", file),
        item("\"0x7f.0.0.1\"", "\"/items/x\"", file),
        item("\"127.1\"", "\"/items/x\"", file),
        item("\"4294967295\"", "\"/items/x\"", file),
        item("\"localhost:080\"", "\"/items/x\"", file),
        item("\"@SERVER@\"", "\"/items/../../etc\"", file),
        item("\"@SERVER@\"", "\"items/x\"", file),
        item("\"@SERVER@\"", "\".evil.test/x\"", file),
        item("\"@SERVER@\"", "\"/items/x?y=\"", file),
        item("\"@SERVER@\"", "\"/items/x\\u0000\"", file),
        item("\"@SERVER@\"", "\"/items/x/\"", file),
        item("\"@SERVER@\"", "[\"/items/x\"]", file),
        item("\"@SERVER@\"", "\"/items/x\"", "\"blue.mp3\""),
        item("\"@SERVER@\"", "\"/items/x\"", "{\"name\":\"blue.mp3\"}"),
        "[]",
        "not json",
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"server\":\"@SERVER@\",\"dir\":\"/items/x\",\"files\":" + std::string(50, '[') + file + std::string(50, ']') +
            "}",
        huge,
    };
    std::string docs;
    for (size_t n = 0; n < std::size(failingItems); ++n) {
        docs += "fail" + std::to_string(n) + "\tBlue Moon\n";
        web.write("archive/metadata/fail" + std::to_string(n) + ".json", failingItems[n]);
    }
    // Names whose address has as many characters as the get worker fetches, and one more.
    auto nameOfSize = [&](size_t addressSize) {
        return std::string(addressSize - address("/items/mixed/").size() - 4, 'n') + ".mp3";
    };
    const std::string fits = nameOfSize(store::kMusicIdFetchLimit);
    const std::string over = nameOfSize(store::kMusicIdFetchLimit + 1);
    // One item whose files each carry a fault of their own, or none.
    struct FileCase {
        std::string entry;     // one element of "files"
        std::string address;   // below the item's folder; empty: not stored
        int length;
        std::string title;
    };
    const FileCase files[] = {
        {R"({"name":"../../../etc/passwd.mp3"})", "", 0, ""},
        {R"({"name":"/abs.mp3"})", "", 0, ""},
        {R"({"name":"a/./b.mp3"})", "", 0, ""},
        {R"({"name":"a//b.mp3"})", "", 0, ""},
        {R"({"name":"http://evil.test/x.mp3"})", "", 0, ""},
        {R"({"name":"bad\u0001name.mp3"})", "", 0, ""},
        {R"({"name":"tab\tname.mp3"})", "", 0, ""},
        {R"({"name":["array.mp3"]})", "", 0, ""},
        {R"({"name":12})", "", 0, ""},
        {R"({"size":"10"})", "", 0, ""},
        {R"({"name":"private.mp3","private":true})", "", 0, ""},
        {R"("plain.mp3")", "", 0, ""},
        {R"({"name":"@evil.test:80/x.mp3","size":5})", "/%40evil.test%3A80/x.mp3", 5, "Blue Moon"},
        {R"({"name":"q?x#y%2e%2e.mp3","size":"6"})", "/q%3Fx%23y%252e%252e.mp3", 6, "Blue Moon"},
        {R"({"name":"caf\u00e9.mp3","size":"12abc"})", "/caf%C3%A9.mp3", 0, "Blue Moon"},
        {R"({"name":"huge.mp3","size":"99999999999"})", "/huge.mp3", 0, "Blue Moon"},
        {R"({"name":"negative.mp3","size":-5})", "/negative.mp3", 0, "Blue Moon"},
        {R"({"name":"float.mp3","size":1.5e3})", "/float.mp3", 0, "Blue Moon"},
        {R"({"name":"typed.mp3","size":{"n":1},"source":7,"title":["Blue",5,"Moon"],"creator":{"a":1}})",
         "/typed.mp3", 0, "Blue, Moon"},
        {R"({"name":"control.mp3","title":"Blue\r\nMoon\u0007","creator":"The\tBand"})", "/control.mp3", 0,
         "TheBand - BlueMoon"},
        {"{\"name\":\"" + fits + "\"}", "/" + fits, 0, "Blue Moon"},
        {"{\"name\":\"" + over + "\"}", "", 0, ""},
    };
    std::string entries;
    std::map<std::string, std::pair<std::string, int>> expected;
    for (const FileCase& f : files) {
        entries += (entries.empty() ? "" : ",") + f.entry;
        if (!f.address.empty())
            expected[address("/items/mixed" + f.address)] = {f.title, f.length};
    }
    docs += "mixed\tBlue Moon\n";
    web.write("archive/metadata/mixed.json",
              item("\"@SERVER@\"", "\"/items/mixed\"", "[" + entries + "]"));
    // A healthy item after all of them: the search goes on to it.
    docs += "healthy\tBlue Moon\n";
    web.write("archive/metadata/healthy.tsv", "blue.mp3\n");
    expected[address("/items/healthy/blue.mp3")] = {"Blue Moon", 0};
    web.write(kBlueMoonAll + "1.tsv", docs);

    int id = 0;
    ASSERT_EQ(search("blue moon", store::kAllWords, 100, id), query::kSearchDone);

    EXPECT_EQ(items(id), expected);
    for (const Music& m : music(id))
        EXPECT_TRUE(m.musicId.starts_with(web.base() + "/items/")) << m.musicId;
    EXPECT_EQ(web.requestsStartingWith("/metadata/fail"), static_cast<int>(std::size(failingItems)));
    EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(ArchiveSearchTest, PausesBetweenTwoRequestsByTheTimeScale) {
    web.write("archive/search/(slow)/1.tsv", "s1\tSlow\ns2\tSlow\ns3\tSlow\n");
    useSettings(0.01);
    auto start = std::chrono::steady_clock::now();
    int id = 0;
    ASSERT_EQ(search("slow", store::kAllWords, 10, id), query::kSearchDone);
    auto elapsed = std::chrono::steady_clock::now() - start;

    // A search page, three items, the next search page: four pauses of 7000 ms x 0.01.
    EXPECT_EQ(web.requestsStartingWith("/"), 5);
    EXPECT_GE(elapsed, std::chrono::milliseconds(4 * 70));
}

}  // namespace
}  // namespace querytest
