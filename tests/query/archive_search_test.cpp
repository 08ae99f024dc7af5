// The archive search run in this process against the fake web service: what
// it asks for, which files it stores, and how it takes answers it cannot use.

#include "worker_harness.h"

#include "query/archive_search.h"
#include "store/store.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace querytest {
namespace {

using Music = WorkerTest::Music;
using Clock = std::chrono::steady_clock;

// " AND " and the music-only filter, as the search address carries them.
const std::string kFilter =
    "%20AND%20%28mediatype%3Aaudio%20OR%20mediatype%3Aetree%29%20AND%20NOT%20access-restricted-item%3Atrue"
    "%20AND%20NOT%20collection%3A%28librivoxaudio%20OR%20audio_bookspoetry%20OR%20podcasts%20OR%20oldtimeradio"
    "%20OR%20audio_religion%29";
// The fields and the page size as the search address carries them, with the brackets not encoded.
// The page number and the output format follow behind them and are added where the address is
// compared.
const std::string kFields = "&fl[]=identifier&fl[]=title&fl[]=creator&rows=20";

// GoogleTest makes a new fixture for each test, so the requests counted by the fake service and a
// cool-down started in one test do not reach the next.
class ArchiveSearchTest : public ::testing::Test, public WorkerTest {
protected:
    // With time scale 0 the pauses between requests take no time. The tests that measure time set
    // a scale of their own. The members exist before this body runs, so the fake service already
    // has its address.
    ArchiveSearchTest() { useSettings(0); }

    // Changes a copy of the current settings and puts it back, so that the settings not named here
    // keep their values.
    void useSettings(double timeScale, bool trace = false) {
        platform::Settings settings = platform::settings();
        settings.archiveUrl = web.base();
        settings.timeScale = timeScale;
        settings.trace = trace;
        platform::setSettings(settings);
    }

    // Runs the archive search for a new query; its id goes to queryId.
    query::SearchResult search(const std::string& text, int type, int maxResults, int& queryId) {
        // The id is handed out before the search starts, so a test can look at the stored rows
        // even when the search fails. The 7 is the preview time, which has to turn up again in the
        // rows.
        queryId = saveQuery(text, type, store::kPreview, maxResults, 7);
        return searchAgain(queryId, text, type, maxResults);
    }
    // Searches for an existing query id. Calling it after search() with the same id shows what a
    // repeated search does to rows that are already there.
    query::SearchResult searchAgain(int queryId, const std::string& text, int type, int maxResults) {
        query::SearchRequest request{kDataFolder, queryId, text, type, store::kPreview, maxResults, 7, 0};
        query::SearchResult result = query::ArchiveSearch(request, archive);
        // The request is local to this method, so the count that the search left in it is kept
        // here for the test.
        lastHits = request.hits;
        return result;
    }

    // Stored addresses begin with the fake service's base, whose port is known only at run time,
    // so expected addresses are put together here.
    std::string address(const std::string& pathAndName) const { return web.base() + pathAndName; }

    FakeWeb web;
    // Shared by all searches of one test: a refusal of one search holds back the next. It also
    // holds the longest time a pass may take.
    query::ServiceState archive{"Archive"};
    // Starts at -1 so that a search that found nothing, which gives 0, differs from no search at
    // all.
    int lastHits = -1;
};

// The fake service's folder for this query. It is named by the words in their decoded form without
// the music filter, and the files in it are named by page number.
const std::string kBlueMoonAll = "archive/search/(blue AND moon)/";

// Compares whole request addresses, so the order of the parameters and each escape count. "x=y"
// shows both steps: the query language makes it "x\=y" and the address "x%5C%3Dy", while "<z>"
// loses its brackets and "<>" disappears.
TEST_F(ArchiveSearchTest, AsksForMusicOnlyInTheWordModesFormWithTheProgramsOwnUserAgent) {
    struct Case {
        std::string text;
        int type;
        std::string words;  // the query's words part, as sent
    } cases[] = {
        {"blue moon", store::kAllWords, "%28blue%20AND%20moon%29"},
        {"blue moon", store::kAnyWord, "%28blue%20OR%20moon%29"},
        {"blue moon", store::kExactPhrase, "%22blue%20moon%22"},
        // Words the user typed are words: no operator, no range, no field.
        {"rock AND roll OR NOT x=y <z> <>", store::kAllWords,
         "%28rock%20AND%20and%20AND%20roll%20AND%20or%20AND%20not%20AND%20x%5C%3Dy%20AND%20z%29"},
        {"a:b (c) \"d\" e*", store::kAnyWord, "%28a%5C%3Ab%20OR%20%5C%28c%5C%29%20OR%20%5C%22d%5C%22%20OR%20e%5C%2A%29"},
    };
    for (const Case& c : cases) {
        int id = 0;
        EXPECT_EQ(search(c.text, c.type, 10, id), query::kSearchDone) << c.text;
        std::string request = "/advancedsearch.php?q=" + c.words + kFilter + kFields + "&page=1&output=json";
        EXPECT_EQ(web.requests(request), 1) << request;
    }
    // The set holds exactly one element, so no request went out under another name.
    EXPECT_EQ(web.agents("/advancedsearch.php"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});

    // A query without words is no failure: it ends as done, having found nothing.
    int id = 0;
    EXPECT_EQ(search("   ", store::kAllWords, 10, id), query::kSearchDone) << "no words: nothing to ask";
    EXPECT_EQ(search("<>", store::kAllWords, 10, id), query::kSearchDone) << "nothing left of the words";
    // One request for each case and no more. That also shows that no second page is asked for when
    // the first has no items, and that the two searches without words sent nothing.
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php"), static_cast<int>(std::size(cases)));
}

// Files count as one recording when one was made from the other or when they share a name apart
// from the ending, as d1t03.flac and d1t03.mp3 do. An MP3 at a variable rate goes before Ogg
// Vorbis and a 64 kbps MP3, and Ogg Vorbis goes before FLAC and WAV. A recording that exists only
// as WAV gives no row, and neither do private files and pictures.
TEST_F(ArchiveSearchTest, StoresOneFileOfEachRecordingInThePreferredFormatUnderATitleOfItsOwn) {
    web.write(kBlueMoonAll + "1.tsv",
              "concert\tBlue Moon Live\tThe Band\n"
              "album\tBlue Moon Sessions\tElla\n"
              "missing\tBlue Moon\n");
    // A live concert: FLAC originals with their derivatives, a WAV original
    // with its derivatives, an original uploaded as FLAC and as MP3, and a WAV
    // that nothing was made from.
    web.write("archive/metadata/concert.tsv",
              "d1t01.flac\toriginal\tBlue Moon\t\tFlac\n"
              "d1t01.ogg\tderivative\tBlue Moon\t\tOgg Vorbis\td1t01.flac\n"
              "d1t01_vbr.mp3\tderivative\tBlue Moon\t\tVBR MP3\td1t01.flac\n"
              "d1t01_64kb.mp3\tderivative\tBlue Moon\t\t64Kbps MP3\td1t01.flac\n"
              "d1t02.wav\toriginal\t\t\tWAVE\n"
              "d1t02.ogg\tderivative\t\t\tOgg Vorbis\td1t02.wav\n"
              "d1t02.flac\tderivative\t\t\tFlac\td1t02.wav\n"
              "d1t03.flac\toriginal\tMoon Song\t\tFlac\n"
              "d1t03.mp3\toriginal\tMoon Song\t\t128Kbps MP3\n"
              "d1t03_64kb.mp3\tderivative\tMoon Song\t\t64Kbps MP3\td1t03.mp3\n"
              "d1t04.wav\toriginal\tWAV only\t\tWAVE\n"
              "d1t05.shn\toriginal\tShorten\t\tShorten\n"
              "d1t05.mp3\tderivative\tShorten\t\tVBR MP3\td1t05.shn\n"
              "secret.mp3\toriginal\tSecret\tprivate\tVBR MP3\n"
              "cover.jpg\toriginal\t\t\tJPEG\n");
    // The only concert file with content in the fake service, so the only one whose length is
    // known: 1234. The other concert files come out with length 0, while the album's answer names
    // a size of 77 itself.
    web.write("files/items/concert/d1t01_vbr.mp3", std::string(1234, 'a'));
    // An album whose files carry no title of their own: the track number and
    // the words of each original's name, never the album's title twenty times.
    web.write("archive/metadata/album.json", R"({"server":"@SERVER@","dir":"/items/album",
        "metadata":{"identifier":"album","creator":"Ella Fitzgerald"},
        "files":[{"name":"01 - Sunrise.flac","source":"original","format":"Flac","track":"01"},
                 {"name":"01 - Sunrise.mp3","source":"derivative","format":"VBR MP3","original":"01 - Sunrise.flac",
                  "track":"01","size":"77"},
                 {"name":"02_Night_Falls.mp3","source":"original","format":"VBR MP3","track":"2","creator":"Guest"},
                 {"name":"03 Interlude.ogg","source":"original","format":"Ogg Vorbis"},
                 {"name":"Dawn.mp3","source":"original","format":"VBR MP3","track":"4/12"}]})");

    int id = 0;
    ASSERT_EQ(search("blue moon", store::kAllWords, 20, id), query::kSearchDone);

    // A title is the creator, " - " and the file's own title. Without one, the track number and
    // the words of the name stand in. The number is not written twice when the name already starts
    // with it: track "2" and "02_Night_Falls" give "02 Night Falls". "4/12" counts as track 4. A
    // creator given for the file, "Guest", goes before the item's.
    std::map<std::string, std::pair<std::string, int>> expected = {
        {address("/items/concert/d1t01_vbr.mp3"), {"The Band - Blue Moon", 1234}},
        {address("/items/concert/d1t02.ogg"), {"The Band - d1t02", 0}},
        {address("/items/concert/d1t03.mp3"), {"The Band - Moon Song", 0}},
        {address("/items/concert/d1t05.mp3"), {"The Band - Shorten", 0}},
        {address("/items/album/01%20-%20Sunrise.mp3"), {"Ella Fitzgerald - 01 Sunrise", 77}},
        {address("/items/album/02_Night_Falls.mp3"), {"Guest - 02 Night Falls", 0}},
        {address("/items/album/Dawn.mp3"), {"Ella Fitzgerald - 4 Dawn", 0}},
        {address("/items/album/03%20Interlude.ogg"), {"Ella Fitzgerald - 03 Interlude", 0}},
    };
    EXPECT_EQ(items(id), expected);
    // These values are the same in each row, whatever file it came from. The search asked for
    // previews, hence preview 1 and full 0. The description is a single blank, not an empty text.
    for (const Music& m : music(id)) {
        EXPECT_EQ(m.domain, store::kWebFile) << m.musicId;
        EXPECT_EQ(m.description, " ") << m.musicId;
        EXPECT_EQ(m.preview, 1) << m.musicId;
        EXPECT_EQ(m.full, 0) << m.musicId;
        EXPECT_EQ(m.previewTime, 7) << m.musicId;
    }
    // Four files of the concert and four of the album.
    EXPECT_EQ(lastHits, 8);
    EXPECT_EQ(web.requests("/metadata/missing"), 1) << "an item that does not exist costs one request";
    EXPECT_EQ(web.requestsStartingWith("/items/"), 0) << "the sizes are known: no file is probed";
    EXPECT_EQ(web.agents("/metadata/"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});
    EXPECT_TRUE(workFilesLeft().empty());
}

// The title of "hall" lacks the word, so its files must earn their place: river.mp3 by its name,
// moon.mp3 by its title, and sky.mp3 not at all. The title of "titled" has the word, so both of
// its files are taken although neither name contains it.
TEST_F(ArchiveSearchTest, AFileQualifiesByItsNameAndTitleOrByTheItemsTitle) {
    web.write("archive/search/(river)/1.tsv", "hall\tLive at the Hall\ntitled\tRiver Songs\n");
    web.write("archive/metadata/hall.tsv",
              "river.mp3\n"
              "moon.mp3\toriginal\tRiver Note\n"
              "sky.mp3\toriginal\tSky\n");
    web.write("archive/metadata/titled.tsv", "one.mp3\ntwo.mp3\n");
    int id = 0;
    ASSERT_EQ(search("river", store::kAllWords, 20, id), query::kSearchDone);
    // No creator is given for either item, so the titles carry no "creator - " in front.
    std::map<std::string, std::pair<std::string, int>> expected = {
        {address("/items/hall/river.mp3"), {"river", 0}},
        {address("/items/hall/moon.mp3"), {"River Note", 0}},
        {address("/items/titled/one.mp3"), {"one", 0}},
        {address("/items/titled/two.mp3"), {"two", 0}},
    };
    EXPECT_EQ(items(id), expected);
}

TEST_F(ArchiveSearchTest, ItemsThatCannotBeDownloadedAreNeverStored) {
    // The extra members are inserted in front of "files", so each fragment has to end with a comma
    // or the answer is no longer JSON and fails for the wrong reason.
    auto item = [](const std::string& id, const std::string& extra) {
        return R"({"server":"@SERVER@","dir":"/items/)" + id + "\"," + extra +
               R"("files":[{"name":"blue moon.mp3","source":"original","format":"VBR MP3"}]})";
    };
    // The same restriction comes in several shapes: as a truth value or as the text "true", at the
    // top or under "metadata", and the collection as a single text or as a list.
    const std::pair<std::string, std::string> restricted[] = {
        {"dark", R"("is_dark":true,)"},
        {"restricted", R"("access-restricted-item":true,)"},
        {"restrictedtext", R"("metadata":{"access-restricted-item":"true"},)"},
        {"streamonly", R"("metadata":{"collection":"stream_only"},)"},
        {"streamlist", R"("metadata":{"collection":["etree","stream_only"]},)"},
    };
    // All these items have a fitting title and a fitting file, so nothing but the restriction can
    // keep them out.
    std::string docs;
    for (const auto& [id, extra] : restricted) {
        docs += id + "\tBlue Moon\n";
        web.write("archive/metadata/" + id + ".json", item(id, extra));
    }
    // What is not restricted is stored.
    docs += "open\tBlue Moon\n";
    // Here the same members are present but say no. The text "false" must not be taken for true
    // just because it is not empty.
    web.write("archive/metadata/open.json",
              item("open", R"("is_dark":false,"metadata":{"access-restricted-item":"false","collection":["etree"]},)"));
    web.write(kBlueMoonAll + "1.tsv", docs);

    int id = 0;
    ASSERT_EQ(search("blue moon", store::kAllWords, 20, id), query::kSearchDone);
    std::vector<Music> rows = music(id);
    // Stops the test on a wrong count, as the next line reads the first row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].musicId, address("/items/open/blue%20moon.mp3"));
}

// A pass makes at most 2 search requests and 2 x 20 = 40 item requests. The four queries reach
// different ends: the page limit, an overlong page, a page without items, and the number of
// results asked for.
TEST_F(ArchiveSearchTest, APassReadsAtMostTwoPagesOfTwentyAndFortyItems) {
    // Pages of 20 documents each, more than the pass may read.
    for (int page = 1; page <= 4; ++page) {
        // Each item has one fitting file under a name of its own, so the number of rows equals the
        // number of items read.
        std::string docs;
        for (int n = 0; n < 20; ++n) {
            std::string item = "p" + std::to_string(page) + "i" + std::to_string(n);
            docs += item + "\tMany\n";
            web.write("archive/metadata/" + item + ".tsv", "many " + item + ".mp3\n");
        }
        web.write("archive/search/(many)/" + std::to_string(page) + ".tsv", docs);
    }
    // One page naming 30,000 items: only the rows asked for are read.
    std::string flood = "{\"response\":{\"docs\":[";
    // The items of this list have no metadata, so only the requests for them are counted, not
    // rows.
    for (int n = 0; n < 30000; ++n)
        flood += std::string(n ? "," : "") + "{\"identifier\":\"f" + std::to_string(n) + "\"}";
    web.write("archive/search/(flood)/1.json", flood + "]}}");
    // Two items on a page made for twenty. A short page does not end the search; the empty one
    // after it does.
    web.write("archive/search/(two)/1.tsv", "a2\tTwo\nb2\tTwo\n");
    web.write("archive/metadata/a2.tsv", "two.mp3\n");
    web.write("archive/metadata/b2.tsv", "two.mp3\n");
    // The first item alone has more files than the two results asked for, so the search must stop
    // between two files of one item.
    web.write("archive/search/(max)/1.tsv", "m1\tMax\nm2\tMax\n");
    web.write("archive/metadata/m1.tsv", "max 1.mp3\nmax 2.mp3\nmax 3.mp3\n");

    int many = 0, flooded = 0, two = 0, max = 0;
    EXPECT_EQ(search("many", store::kAllWords, 100, many), query::kSearchDone);
    EXPECT_EQ(search("flood", store::kAllWords, 100, flooded), query::kSearchDone);
    EXPECT_EQ(search("two", store::kAllWords, 100, two), query::kSearchDone);
    EXPECT_EQ(search("max", store::kAllWords, 2, max), query::kSearchDone);

    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28many%29"), 2);
    EXPECT_EQ(web.requestsStartingWith("/metadata/p"), 40);
    EXPECT_EQ(music(many).size(), 40u);
    EXPECT_EQ(web.requestsStartingWith("/metadata/f"), 20) << "a page gives at most the rows asked for";
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28two%29"), 2) << "page 2 has no item";
    EXPECT_EQ(music(two).size(), 2u);
    EXPECT_EQ(music(max).size(), 2u) << "MaxResults is reached inside the first item";
    // Belongs to the last search, the one for "max".
    EXPECT_EQ(lastHits, 2);
    EXPECT_EQ(web.requests("/metadata/m2"), 0);
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28max%29"), 1);

    // Searched again, the same files are found and not stored twice.
    EXPECT_EQ(searchAgain(two, "two", store::kAllWords, 100), query::kSearchDone);
    // A file that is already stored still counts as a hit, so the count stays at 2 while no row is
    // added.
    EXPECT_EQ(music(two).size(), 2u);
    EXPECT_EQ(lastHits, 2);
}

TEST_F(ArchiveSearchTest, AnAnswerThatCannotBeUsedOrARefusalEndsTheSearchWithZero) {
    // Brackets nested 100,000 deep. A reader that calls itself once for each level could run out
    // of stack on them.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string huge = "{\"response\":{\"docs\":[";
    // Valid JSON of more than 10 MB with usable items in it, so its size is the only reason to
    // turn it down.
    while (huge.size() < 10'000'000)
        huge += "{\"identifier\":\"big\",\"title\":\"" + std::string(200, 'x') + "\"},";
    huge += "{\"identifier\":\"big\"}]}}";
    // Some answers name the item "ok" in a place or shape that does not count: beside an error, in
    // a list at the top, or in an answer that breaks off before its last brackets. One broken part
    // makes the whole answer unusable; nothing is picked out of it.
    const std::pair<std::string, std::string> cases[] = {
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
    // Each case gets a word of its own, and with it a folder of its own in the fake service. The
    // messages show just the first 80 characters, as one answer is over 10 MB long.
    for (size_t n = 0; n < std::size(cases); ++n) {
        std::string word = "bad" + std::to_string(n);
        web.write("archive/search/(" + word + ")/" + cases[n].first, cases[n].second);
        int id = 0;
        EXPECT_EQ(search(word, store::kAllWords, 10, id), query::kSearchFailed) << cases[n].second.substr(0, 80);
        EXPECT_TRUE(music(id).empty()) << cases[n].second.substr(0, 80);
    }
    // The item "ok" does have metadata, so a request for it would show that a broken answer had
    // been used after all.
    EXPECT_EQ(web.requestsStartingWith("/metadata/"), 0);

    // A refusal of an item's request ends the search too; what was stored stays.
    web.write("archive/search/(late)/1.tsv", "l1\tLate\nl2\tLate\nl3\tLate\n");
    // The first item is stored, the second is refused with 429, and the third must not be asked
    // for. The result tells a refusal from a failure, although one file was found.
    web.write("archive/metadata/l1.tsv", "late.mp3\n");
    web.write("archive/metadata/l2.status", "429");
    web.write("archive/metadata/l3.tsv", "late.mp3\n");
    int late = 0;
    EXPECT_EQ(search("late", store::kAllWords, 10, late), query::kSearchRefused);
    EXPECT_EQ(music(late).size(), 1u);
    EXPECT_EQ(web.requests("/metadata/l3"), 0);
    EXPECT_TRUE(workFilesLeft().empty());
}

// Every answer about an item comes from a stranger: whatever it says, an
// address is the item's own server and folder on the archive's domain, or nothing.
TEST_F(ArchiveSearchTest, HostileItemAnswersFailThatItemOrFileAndNeverLeaveTheArchivesServers) {
    // The parts are passed as JSON text with their quotes, so that a list or a number can also
    // stand where a text belongs.
    auto item = [](const std::string& server, const std::string& dir, const std::string& files) {
        return "{\"server\":" + server + ",\"dir\":" + dir + ",\"files\":" + files + "}";
    };
    // A file that would be stored, so that in the cases using it with a bad server or folder the
    // fault lies there and not in the file.
    const std::string file = "[{\"name\":\"blue.mp3\",\"source\":\"original\",\"size\":\"10\"}]";
    std::string huge = "{\"server\":\"@SERVER@\",\"dir\":\"/items/huge\",\"files\":[";
    while (huge.size() < 10'000'000)
        huge += "{\"name\":\"blue.mp3\",\"format\":\"" + std::string(200, 'x') + "\"},";
    huge += "{\"name\":\"blue.mp3\"}]}";
    // The fake service's own port. With it, "localhost" could reach the fake service if the name
    // were accepted, so it has to be turned down for the name itself.
    const std::string port = std::to_string(web.port());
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
        // Servers off the archive's domain, whatever network they are on.
        item("\"127.0.0.1:22\"", "\"/items/x\"", file),
        item("\"localhost\"", "\"/items/x\"", file),
        item("\"localhost:" + port + "\"", "\"/items/x\"", file),
        item("\"0.0.0.0:" + port + "\"", "\"/items/x\"", file),
        item("\"10.0.0.1\"", "\"/items/x\"", file),
        item("\"169.254.169.254\"", "\"/items/x\"", file),
        item("\"evil.test\"", "\"/items/x\"", file),
        item("\"127.0.0.1.evil.test:" + port + "\"", "\"/items/x\"", file),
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
    // All of them carry a fitting title, so the search does ask for each of these items.
    for (size_t n = 0; n < std::size(failingItems); ++n) {
        docs += "fail" + std::to_string(n) + "\tBlue Moon\n";
        web.write("archive/metadata/fail" + std::to_string(n) + ".json", failingItems[n]);
    }
    // Names whose address has as many characters as the get worker fetches, and one more.
    auto nameOfSize = [&](size_t addressSize) {
        // Fills the name up with "n", which needs no escaping, so one character of the name is one
        // of the address. With 40 characters in front and a size of 100, that is 100 - 40 - 4 = 56
        // letters and then ".mp3".
        return std::string(addressSize - address("/items/mixed/").size() - 4, 'n') + ".mp3";
    };
    // The limit itself must still be accepted; one character more must not be.
    const std::string fits = nameOfSize(store::kMusicIdFetchLimit);
    const std::string over = nameOfSize(store::kMusicIdFetchLimit + 1);
    // One item whose files each carry a fault of their own, or none.
    struct FileCase {
        std::string entry;     // one element of "files"
        std::string address;   // below the item's folder; empty: not stored
        // 0 where the size cannot be used, such as "12abc", a negative number, a fraction or one
        // too large for an int. An unusable size does not cost the file its row.
        int length;
        std::string title;
    };
    // Each escape becomes a letter of two bytes, 6,000 bytes in all, so the title has to be cut.
    std::string accents;
    for (int n = 0; n < 3000; ++n)
        accents += "\\u00e9";
    // A bad name costs the file its row, while a bad size, source or creator is passed over and
    // the file stays. "%2e" in a name is written as "%252e", so that decoding it once gives the
    // name back and not a dot. In a title given as a list, the texts are joined by ", " and the
    // number is skipped. The escapes stand in raw strings, so the JSON reader resolves them and
    // not the compiler.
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
        {R"({"name":"@evil.test:80/x.mp3","size":5})", "/%40evil.test%3A80/x.mp3", 5, "evil test 80 x"},
        {R"({"name":"q?x#y%2e%2e.mp3","size":"6"})", "/q%3Fx%23y%252e%252e.mp3", 6, "q x y"},
        {R"({"name":"caf\u00e9.mp3","size":"12abc"})", "/caf%C3%A9.mp3", 0, "caf\xC3\xA9"},
        {R"({"name":"huge.mp3","size":"99999999999"})", "/huge.mp3", 0, "huge"},
        {R"({"name":"negative.mp3","size":-5})", "/negative.mp3", 0, "negative"},
        {R"({"name":"float.mp3","size":1.5e3})", "/float.mp3", 0, "float"},
        {R"({"name":"typed.mp3","size":{"n":1},"source":7,"title":["Blue",5,"Moon"],"creator":{"a":1}})",
         "/typed.mp3", 0, "Blue, Moon"},
        // Titles from strangers: no control, no bidirectional override, no
        // invisible separator reaches the title box, and no half letter.
        {R"({"name":"control.mp3","title":"Blue\r\nMoon\u0007\u0085","creator":"The\tBand"})", "/control.mp3", 0,
         "TheBand - BlueMoon"},
        {R"({"name":"bidi.mp3","title":"\u202eevil\u202c \u2066x\u2069\u2028\u2029\u200f\ufeffy"})", "/bidi.mp3", 0,
         "evil xy"},
        {"{\"name\":\"accents.mp3\",\"title\":\"" + accents + "\"}", "/accents.mp3", 0, ""},
        {"{\"name\":\"" + fits + "\"}", "/" + fits, 0, std::string(fits.size() - 4, 'n')},
        {"{\"name\":\"" + over + "\"}", "", 0, ""},
    };
    std::string entries;
    std::map<std::string, std::pair<std::string, int>> expected;
    for (const FileCase& f : files) {
        entries += (entries.empty() ? "" : ",") + f.entry;
        // Files without an address are expected to be missing. The comparison of the two sizes
        // further down finds them if they were stored after all.
        if (!f.address.empty())
            expected[address("/items/mixed" + f.address)] = {f.title, f.length};
    }
    // A page holds 20 documents; the rest go on the second.
    web.write(kBlueMoonAll + "1.tsv", docs.substr(0, docs.find("fail20\t")));
    // The 15 remaining failing items, "mixed" and "healthy" make 17 documents on the second page.
    // As a pass reads two pages of 20, there is room for three more cases before "healthy" would
    // fall off the end.
    docs = docs.substr(docs.find("fail20\t"));
    docs += "mixed\tBlue Moon\n";
    web.write("archive/metadata/mixed.json",
              item("\"@SERVER@\"", "\"/items/mixed\"", "[" + entries + "]"));
    // A healthy item after all of them: the search goes on to it.
    docs += "healthy\tBlue Moon\n";
    // Stands last, so its row shows that none of the faults before it ended the search.
    web.write("archive/metadata/healthy.tsv", "blue.mp3\n");
    expected[address("/items/healthy/blue.mp3")] = {"blue", 0};
    web.write(kBlueMoonAll + "2.tsv", docs);

    int id = 0;
    ASSERT_EQ(search("blue moon", store::kAllWords, 100, id), query::kSearchDone);

    std::map<std::string, std::pair<std::string, int>> stored = items(id);
    // 3,000 "é" are cut before the last whole letter that fits.
    std::string& accentsTitle = stored[address("/items/mixed/accents.mp3")].first;
    // The letters are two bytes each and the limit is odd, so one byte stays unused: with a limit
    // of 9, four letters or 8 bytes fit. Filling the last byte would leave half a letter.
    EXPECT_EQ(accentsTitle.size(), store::kMusicTextLimit - 1);
    EXPECT_EQ(accentsTitle.find_first_not_of("\xC3\xA9"), std::string::npos);
    EXPECT_TRUE(accentsTitle.ends_with("\xC3\xA9"));
    // The table holds an empty title for this file, since its real one depends on the limit and
    // has just been checked.
    accentsTitle.clear();
    // Looking up a missing address adds an empty entry, so a file that was not stored shows up
    // here as a wrong value. What the comparison of the sizes then still finds is rows that nobody
    // expected.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored[key], value) << key;
    EXPECT_EQ(stored.size(), expected.size());
    for (const Music& m : music(id))
        EXPECT_TRUE(m.musicId.starts_with(web.base() + "/items/")) << m.musicId;
    // One request for each failing item: a bad answer is not asked for again.
    EXPECT_EQ(web.requestsStartingWith("/metadata/fail"), static_cast<int>(std::size(failingItems)));
    EXPECT_TRUE(workFilesLeft().empty());
}

// Only a lower bound is checked, because a busy machine may take longer. The items have no
// metadata, which shows that requests without a usable answer are followed by a pause as well.
TEST_F(ArchiveSearchTest, PausesTwoSecondsBetweenTwoRequestsByTheTimeScale) {
    web.write("archive/search/(slow)/1.tsv", "s1\tSlow\ns2\tSlow\ns3\tSlow\n");
    useSettings(0.1);
    auto start = Clock::now();
    int id = 0;
    ASSERT_EQ(search("slow", store::kAllWords, 10, id), query::kSearchDone);
    auto elapsed = Clock::now() - start;

    // A search page, three items, the next search page: four pauses of 2000 ms x 0.1.
    EXPECT_EQ(web.requestsStartingWith("/"), 5);
    EXPECT_GE(elapsed, std::chrono::milliseconds(4 * 200));
}

// A service that never answers, stalls or trickles holds one pass no longer
// than its deadline, so every later search gets its turn. Without the
// deadline each of them held the search for 30 s (stall), 60 s (no answer) or
// minutes (trickle).
TEST_F(ArchiveSearchTest, APassEndsAtItsDeadlineWhateverTheServiceDoes) {
    // Two seconds, so that the four searches together stay short.
    archive.passMs = 2000;
    // The ending of the file name chooses how the fake service misbehaves: no answer at all, an
    // answer that stops, or one that comes in very slowly.
    web.write("archive/search/(hang)/1.hang", "");
    web.write("archive/search/(stall)/1.stall", "");
    web.write("archive/search/(trickle)/1.trickle", "");
    web.write("archive/search/(items)/1.tsv", "i1\tItems\ni2\tItems\n");
    web.write("archive/metadata/i1.tsv", "items.mp3\n");
    web.write("archive/metadata/i2.hang", "");
    const std::pair<std::string, query::SearchResult> cases[] = {
        {"hang", query::kSearchFailed},
        {"stall", query::kSearchFailed},
        {"trickle", query::kSearchFailed},
        {"items", query::kSearchDone},  // what came before the silent item stays
    };
    // Declared outside the loop because the check after it needs the id of the last search, the
    // one for "items".
    int id = 0;
    for (const auto& [word, result] : cases) {
        auto start = Clock::now();
        EXPECT_EQ(search(word, store::kAllWords, 10, id), result) << word;
        // Far above the 2 s deadline to allow for a slow machine, but below the 30 s that a
        // stalled answer would take without it.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(20)) << word;
    }
    // The file of i1, stored before i2 kept silent.
    EXPECT_EQ(music(id).size(), 1u);
    EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(ArchiveSearchTest, A429Or503StartsACoolDownDuringWhichTheArchiveIsNotAsked) {
    // The trace must be on, because the checks at the end read its lines from the error output.
    useSettings(1, true);
    web.write("archive/search/(busy)/1.status", "429");
    web.write("archive/search/(later)/1.tsv", "l1\tLater\n");
    web.write("archive/metadata/l1.tsv", "later.mp3\n");
    testing::internal::CaptureStderr();
    int busy = 0, later = 0;
    EXPECT_EQ(search("busy", store::kAllWords, 10, busy), query::kSearchRefused);
    // Has an answer ready and would find a file, so nothing but the cool-down can stop it. It gets
    // a result of its own, neither refused nor failed.
    EXPECT_EQ(search("later", store::kAllWords, 10, later), query::kSearchCoolingDown)
        << "not asked during the cool-down";
    EXPECT_EQ(web.requestsStartingWith("/"), 1);
    EXPECT_TRUE(archive.coolDown.active());

    // A cool-down as long as Retry-After says; after it the archive is asked again.
    query::ServiceState fresh{"Archive"};
    // Status 503 with a Retry-After of 1 second.
    web.write("archive/search/(soon)/1.status", "503 1");
    query::SearchRequest soon{kDataFolder, saveQuery("soon", 1, store::kPreview, 10), "soon", 1, store::kPreview, 10,
                              7, 0};
    EXPECT_EQ(query::ArchiveSearch(soon, fresh), query::kSearchRefused);
    // Waits in real time, with 20 s as the most it may take; without the cool-down's end the next
    // search could not be made.
    ASSERT_TRUE(waitFor([&] { return !fresh.coolDown.active(); }, 20000));
    // Uses the query that was held back before. It stored nothing then, so the one row found below
    // comes from this search.
    query::SearchRequest again{kDataFolder, later, "later", 1, store::kPreview, 10, 7, 0};
    EXPECT_EQ(query::ArchiveSearch(again, fresh), query::kSearchDone);
    EXPECT_EQ(music(later).size(), 1u);
    // Ends the capture, so it has to come after the last search. The refusal without a Retry-After
    // gives 60 s, the other one the 1 s it named.
    std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_NE(trace.find("Archive cool-down: not asked for 60 s\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Archive cool-down: not asked for 1 s\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Archive cool-down over\n"), std::string::npos) << trace;
}

}  // namespace
}  // namespace querytest
