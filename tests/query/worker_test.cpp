// TunescoutQuery as a process, against the fake web service and a temporary
// device: what it writes to the database for each way a search can go.

#include "worker_harness.h"

#include "platform/device_fs.h"
#include "store/store.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace querytest {
namespace {

using Music = WorkerTest::Music;

// The pointer leads into rows, so the caller must keep that vector alive and unchanged while using
// it. It is null when no row has the address or video id.
const Music* Find(const std::vector<Music>& rows, const std::string& musicId) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Music& m) { return m.musicId == musicId; });
    return it == rows.end() ? nullptr : &*it;
}

// n must be at least 4, since n - 4 is unsigned and would wrap around. The content starts like an
// MP3 file and holds no "<html>", so a probe does not take it for a page.
std::string Bytes(size_t n) { return std::string("ID3\x04", 4) + std::string(n - 4, '\x55'); }

// Each test gets its own device, store and fake web, so request counts and row ids start fresh.
class QueryWorker : public ::testing::Test, public WorkerTest {
protected:
    FakeWeb web;
    // One fake web plays both the video site and the web index. The archive and Openverse stay off
    // unless the test sets their addresses before this call.
    void start() { startWorker(web.base(), web.base()); }
};

// The index names one listing, /music/, and the entries in it whose names hold the query's words
// are probed. Files are stored, while pages and sub-folders are crawled one level further down.
// The video search then adds its own results, because the maximum of 20 is not reached.
TEST_F(QueryWorker, SearchesAQueryAndRecordsEveryItemFound) {
    web.write("google/search/blue+moon/1.txt", "@BASE@/music/\n");
    web.write("files/music/Blue Moon.mp3", Bytes(5000));
    web.write("files/music/Blue Moon Hidden.mp3", Bytes(100));
    web.write("files/music/blue_moon-live.MP3", Bytes(300));
    // The item this belongs to is expected below with length 0, although its file has 300 bytes: a
    // size the server does not tell is stored as 0.
    web.write("files/music/blue_moon-live.MP3.nolength", "");
    web.write("files/music/Sky.mp3", Bytes(100));
    // The page links to a file that the listing names as well. Its single request below shows that
    // an address already handled is not probed again.
    web.write("files/music/blue-moon.html", "<HTML><body><a href=\"Blue%20Moon.mp3\">x</a></body></HTML>");
    web.write("files/music/blue moon extra/Blue Moon Again.MP3", Bytes(700));
    web.write("files/music/blue moon extra/blue moon notes.txt", "notes");
    web.write("files/music/blue moon extra/blue moon deeper/Blue Moon Deep.mp3", Bytes(100));
    // The rows cover the odd cases: vid2 has no watch page and is not stored, vid1 comes twice and
    // is stored once, vid3 holds characters that must be dropped, and vid4 has neither time nor
    // title.
    web.write("youtube/results/blue+moon/1.tsv",
                "vid1\t3:45\tBlue Moon (live)\tFirst video\n"
                "vid2\t2:00\tNo watch page\tGone\n"
                "vid3\t1:02:03\tCaf\xC3\xA9 Blue\r\tSecond \xE2\x99\xAA video\n"
                "vid1\t3:45\tBlue Moon (live)\tFirst video again\n"
                // Last: the time and title markers of a later result would be taken for its own.
                "vid4\t\t\tNo time, no title\n");
    for (const char* id : {"vid1", "vid3", "vid4"}) {
        web.write(std::string("youtube/video/") + id, std::string("/videos/") + id + ".flv\n");
        web.write(std::string("files/videos/") + id + ".flv", Bytes(9000));
    }
    // The archive and Openverse searches are off: their settings are empty.
    web.write("archive/search/(blue AND moon)/1.tsv", "bm1\tBlue Moon\n");
    web.write("archive/metadata/bm1.tsv", "blue moon.mp3\n");
    web.write("openverse/search/blue moon/1.tsv", "/open/blue moon.mp3\tBlue Moon\tOpen\tmp3\t100\n");

    int id = saveQuery("blue moon", store::kAllWords, store::kPreview, 20, 6);
    const std::string listing = web.base() + "/music/";
    // This item is stored and hidden before the worker starts, and the search then finds the same
    // address again. It must not become visible, get a new title or appear twice.
    int hiddenId = -1, existed = 0;
    ASSERT_TRUE(store::InsertMusic(id, store::kWebFile, store::kPreview, listing + "Blue%20Moon%20Hidden.mp3", "old",
                                   100, " ", 6, hiddenId, existed));
    ASSERT_TRUE(store::InvalidateMusic(id, hiddenId));
    start();
    ASSERT_TRUE(waitProcessed(id));

    std::vector<Music> rows = music(id);
    // Three files, three videos and the hidden item make seven. The hidden one counts in Hits too.
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(queryState(id).hits, 7);
    const Music* hidden = Find(rows, listing + "Blue%20Moon%20Hidden.mp3");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->valid, 0) << "a hidden item stays hidden";
    EXPECT_EQ(hidden->title, "old");

    struct Expected {
        std::string musicId;
        int domain;
        std::string title;
        int length;
        std::string description;
    };
    // For files the length is the size in bytes, for videos the seconds: 3:45 gives 3 * 60 + 45 =
    // 225, 1:02:03 gives 3600 + 120 + 3 = 3723, and no time gives -1. A file's title is its name
    // with the separators turned into blanks. "Second  video" has two blanks because the sign
    // between them was dropped.
    const Expected expected[] = {
        {listing + "Blue%20Moon.mp3", 1, "Blue Moon mp3", 5000, " "},
        {listing + "blue_moon-live.MP3", 1, "blue moon live MP3", 0, " "},
        {listing + "blue%20moon%20extra/Blue%20Moon%20Again.MP3", 1, "Blue Moon Again MP3", 700, " "},
        {"vid1", 0, "Blue Moon (live)", 225, "First video"},
        {"vid3", 0, "Caf Blue", 3723, "Second  video"},
        {"vid4", 0, "", -1, "No time, no title"},
    };
    for (const Expected& e : expected) {
        const Music* row = Find(rows, e.musicId);
        ASSERT_NE(row, nullptr) << e.musicId;
        EXPECT_EQ(row->domain, e.domain) << e.musicId;
        EXPECT_EQ(row->title, e.title) << e.musicId;
        EXPECT_EQ(row->length, e.length) << e.musicId;
        EXPECT_EQ(row->description, e.description) << e.musicId;
        EXPECT_EQ(row->valid, 1) << e.musicId;
        // The query was saved with kPreview, which marks its items for a preview and not for the
        // full file.
        EXPECT_EQ(row->preview, 1) << e.musicId;
        EXPECT_EQ(row->full, 0) << e.musicId;
        EXPECT_EQ(row->previewTime, 6) << e.musicId;
    }

    // This is a copy, and looking up an address that was never requested adds it with 0, so the
    // checks for 0 need no separate search.
    std::map<std::string, int> requests = web.requests();
    EXPECT_EQ(requests["/music/Blue%20Moon.mp3"], 1) << "one probe per qualifying link";
    EXPECT_EQ(requests["/music/blue%20moon%20extra/"], 2) << "a sub-folder is probed, then crawled";
    EXPECT_EQ(requests["/music/blue-moon.html"], 2) << "\"<HTML>\" makes a page, crawled and not stored";
    EXPECT_EQ(requests["/music/blue%20moon%20extra/blue%20moon%20notes.txt"], 0) << "level 1 looks at media only";
    EXPECT_EQ(requests["/music/blue%20moon%20extra/blue%20moon%20deeper/"], 0) << "level 1 is not followed";
    EXPECT_EQ(requests["/music/Sky.mp3"], 0);
    EXPECT_EQ(web.requestsStartingWith("/results?"), 3) << "results, an empty page, a repeated empty page";
    EXPECT_EQ(requests["/watch?v=vid2"], 1);
    EXPECT_EQ(web.requestsStartingWith("/get_video?video_id=vid2"), 0);
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php") + web.requestsStartingWith("/metadata/"), 0);
    EXPECT_EQ(web.requestsStartingWith("/v1/"), 0);
    EXPECT_TRUE(workFilesLeft().empty());
}

// Names with apostrophes are common in music. Stored with the quote blanked,
// "Don't Stop.mp3" would name another, missing file; "%27" names the same one.
TEST_F(QueryWorker, AQuoteInALinkIsStoredPercentEncoded) {
    // In the query the apostrophe separates words, so the index is asked for "don t stop".
    web.write("google/search/don+t+stop/1.txt", "@BASE@/quotes/\n");
    // The listing is written by hand so that its links hold a bare apostrophe and bare blanks, as
    // a careless page would have them.
    web.write("files/quotes/index.html",
              "<html><body><a href=\"Don't Stop.mp3\">song</a><a href=\"Don't Stop Live/\">live</a></body></html>");
    web.write("files/quotes/Don't Stop.mp3", Bytes(300));
    web.write("files/quotes/Don't Stop Live/index.html",
              "<html><body><a href=\"Don't Stop (live).mp3\">live</a></body></html>");
    web.write("files/quotes/Don't Stop Live/Don't Stop (live).mp3", Bytes(400));
    int id = saveQuery("don't stop", store::kAllWords, store::kLinks, 20);
    start();
    ASSERT_TRUE(waitProcessed(id));

    std::vector<Music> rows = music(id);
    ASSERT_EQ(rows.size(), 2u);
    const std::string listing = web.base() + "/quotes/";
    // The quote becomes %27 while the blank stays as the page wrote it. In the title the quote is
    // turned into a blank, which gives "Don t Stop mp3".
    EXPECT_EQ(rows[0].musicId, listing + "Don%27t Stop.mp3");
    EXPECT_EQ(rows[0].title, "Don t Stop mp3");
    EXPECT_EQ(rows[0].length, 300) << "the probe reached the file";
    // The quote in the folder's name is encoded as well, since the file's address is built from
    // the folder's.
    EXPECT_EQ(rows[1].musicId, listing + "Don%27t Stop Live/Don%27t Stop (live).mp3");
    EXPECT_EQ(rows[1].length, 400);
}

// Four queries each stop the chain of sources at another place. Blue is full after the web index
// with 2 of 2, red after the archive with 1 + 1 of 2, and yellow after Openverse with 1 of 1.
// Green never fills its 5 and so passes through every source.
TEST_F(QueryWorker, TheSourcesRunInTurnWebIndexArchiveOpenverseVideoWhileHitsAreBelowMaxResults) {
    // "blue moon": the web index search alone reaches the maximum.
    web.write("google/search/blue+moon/1.txt", "@BASE@/blue/\n");
    web.write("files/blue/Blue Moon 1.mp3", Bytes(100));
    web.write("files/blue/Blue Moon 2.mp3", Bytes(100));
    web.write("archive/search/(blue AND moon)/1.tsv", "bm\tBlue Moon\n");
    // "red hot": the archive search brings the count to the maximum.
    web.write("google/search/red+hot/1.txt", "@BASE@/red/\n");
    web.write("files/red/Red Hot.mp3", Bytes(100));
    // Sources after the one that fills a query are given results as well, so a search that wrongly
    // went on would have something to find, and its request would show in the counts.
    web.write("archive/search/(red AND hot)/1.tsv", "rh\tRed Hot\tThe Band\n");
    web.write("archive/metadata/rh.tsv", "red hot.ogg\n");
    web.write("youtube/results/red+hot/1.tsv", "rhv\t1:00\tRed Hot\tD\n");
    web.write("openverse/search/red hot/1.tsv", "/open/red hot.mp3\tRed Hot\t\tmp3\t\n");
    // "green day": the three searches after the web index find something.
    web.write("archive/search/(green AND day)/1.tsv", "gd\tGreen Day\n");
    web.write("archive/metadata/gd.tsv", "green day.flac\n");
    web.write("files/items/gd/green day.flac", Bytes(3000));
    web.write("openverse/search/green day/1.tsv", "/open/green.ogg\tGreen Day\tThe Day\togg\t555\n");
    web.write("youtube/results/green+day/1.tsv", "gdv\t1:00\tGreen Day\tD\n");
    // "yellow sun": Openverse brings the count to the maximum.
    web.write("openverse/search/yellow sun/1.tsv", "/open/sun.mp3\tYellow Sun\t\tmp3\t\n");
    web.write("youtube/results/yellow+sun/1.tsv", "ysv\t1:00\tYellow Sun\tD\n");
    for (const char* video : {"rhv", "gdv"}) {
        web.write(std::string("youtube/video/") + video, "/videos/v.flv\n");
        web.write("files/videos/v.flv", Bytes(100));
    }
    int blue = saveQuery("blue moon", store::kAllWords, store::kLinks, 2);
    int red = saveQuery("red hot", store::kAllWords, store::kLinks, 2);
    int green = saveQuery("green day", store::kAllWords, store::kFull, 5);
    int yellow = saveQuery("yellow sun", store::kAllWords, store::kLinks, 1);
    // Both addresses are read when the worker starts, so they have to be set before start().
    archiveUrl = web.base();
    openverseUrl = web.base();
    start();
    for (int id : {blue, red, green, yellow})
        ASSERT_TRUE(waitProcessed(id)) << id;

    // Hits alone would not show that a source was skipped, so the requests are checked too. The
    // addresses are compared as sent, with "(" as %28.
    EXPECT_EQ(queryState(blue).hits, 2);
    EXPECT_EQ(web.requestsStartingWith("/advancedsearch.php?q=%28blue"), 0);
    EXPECT_EQ(web.requestsStartingWith("/v1/audio/?q=blue"), 0);
    EXPECT_EQ(queryState(red).hits, 2);
    EXPECT_EQ(web.requests("/metadata/rh"), 1);
    EXPECT_EQ(web.requestsStartingWith("/v1/audio/?q=red"), 0);
    EXPECT_EQ(web.requestsStartingWith("/results?search_type=videos&search_sort=relevance&search_category=10"
                                       "&search_query=red+hot"), 0);
    // Green's rows are read in the order they were stored, which shows the order in which the
    // sources ran.
    std::vector<Music> rows = music(green);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].musicId, web.base() + "/items/gd/green%20day.flac") << "the archive first";
    EXPECT_EQ(rows[0].domain, store::kWebFile);
    // The archive's table gives no size here, and 3000 is the size of the file the fake web
    // serves.
    EXPECT_EQ(rows[0].length, 3000);
    EXPECT_EQ(rows[0].full, 1);
    EXPECT_EQ(rows[1].musicId, web.base() + "/open/green.ogg") << "then Openverse";
    EXPECT_EQ(rows[1].domain, store::kWebFile);
    EXPECT_EQ(rows[1].title, "The Day - Green Day");
    // This size comes from Openverse's own answer: no file was written for /open/green.ogg.
    EXPECT_EQ(rows[1].length, 555);
    EXPECT_EQ(rows[2].musicId, "gdv") << "then the video search";
    EXPECT_EQ(queryState(yellow).hits, 1);
    EXPECT_EQ(queryState(yellow).processed, 1);
    EXPECT_EQ(web.requestsStartingWith("/results?search_type=videos&search_sort=relevance&search_category=10"
                                       "&search_query=yellow+sun"), 0);
    // A misspelt prefix would count 0 as well and make the checks for red and yellow pass for
    // nothing. Finding green with the same prefix rules that out.
    EXPECT_GT(web.requestsStartingWith("/results?search_type=videos&search_sort=relevance&search_category=10"
                                       "&search_query=green+day"), 0) << "the form looked for above is the one sent";

    // Each set must hold exactly one name. The web index, the video site and the crawled listings
    // see a browser's name, while the archive and Openverse see the program's own name with its
    // version.
    const std::set<std::string> usual{"MS Internet Explorer 6"};
    EXPECT_EQ(web.agents("/search?"), usual);
    EXPECT_EQ(web.agents("/results?"), usual);
    EXPECT_EQ(web.agents("/blue/"), usual);
    EXPECT_EQ(web.agents("/advancedsearch.php"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});
    EXPECT_EQ(web.agents("/metadata/"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});
    EXPECT_EQ(web.agents("/v1/audio/"), std::set<std::string>{"TunescoutQuery/" TUNESCOUT_VERSION});
    EXPECT_TRUE(workFilesLeft().empty());
}

// No source can finish at first: the web index refuses, the archive answers 429 and nothing
// listens at the video site's address. A query is marked processed once some source has searched
// it, so this one has to stay pending.
TEST_F(QueryWorker, AnArchiveRefusalLeavesTheQueryPendingUntilTheArchiveSearchRunsToItsEnd) {
    web.write("google/refuse", "");
    web.write("archive/search/(blue)/1.status", "429");
    int id = saveQuery("blue", store::kAllWords, store::kLinks, 10);
    archiveUrl = web.base();
    std::string deadService = "http://127.0.0.1:" + std::to_string(testsupport::freeLocalPort());
    startWorker(deadService, web.base());

    // A second request means that at least one whole attempt has failed, so the check that follows
    // looks at the state after a refusal and not before the first try.
    ASSERT_TRUE(waitFor([&] { return web.requestsStartingWith("/advancedsearch.php") >= 2; })) << "tried again";
    EXPECT_EQ(queryState(id).processed, 0);
    // The service answers again; the page is there before the refusal goes.
    web.write("archive/search/(blue)/1.tsv", "b1\tBlue\n");
    web.write("archive/metadata/b1.tsv", "blue.mp3\n");
    // The refusal is removed last. If it went first, a request in between could meet a search
    // without results, and the query would be marked processed with no hits.
    std::filesystem::remove(web.path("archive/search/(blue)/1.status"));
    ASSERT_TRUE(waitProcessed(id));
    std::vector<Music> rows = music(id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].musicId, web.base() + "/items/b1/blue.mp3");
    EXPECT_EQ(queryState(id).hits, 1);
}

// With kAnyWord one matching word is enough, so "a blue.mp3" and "b moon.wma" fill the maximum of
// 2 in listing order. The third file holds both words but comes too late.
TEST_F(QueryWorker, WebIndexHitsReachingMaxResultsSkipTheYouTubeSearch) {
    web.write("google/search/+%28blue+OR+moon+%29/1.txt", "@BASE@/music/\n");
    for (const char* name : {"a blue.mp3", "b moon.wma", "c blue moon.mp3", "d sky.mp3"})
        web.write(std::string("files/music/") + name, Bytes(64));
    // The video search has a result ready, so its absence from the rows and the requests is due to
    // the maximum and not to an empty answer.
    web.write("youtube/results/+%28blue+OR+moon+%29/1.tsv", "vid1\t1:00\tT\tD\n");
    int id = saveQuery("blue moon", store::kAnyWord, store::kFull, 2);
    start();
    ASSERT_TRUE(waitProcessed(id));

    std::vector<Music> rows = music(id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].musicId, web.base() + "/music/a%20blue.mp3");
    EXPECT_EQ(rows[1].musicId, web.base() + "/music/b%20moon.wma");
    // kFull asks for the whole file and no preview, the reverse of kPreview.
    EXPECT_EQ(rows[0].full, 1);
    EXPECT_EQ(rows[0].preview, 0);
    EXPECT_EQ(queryState(id).hits, 2);
    EXPECT_EQ(web.requestsStartingWith("/music/c%20"), 0) << "no probe after the maximum";
    EXPECT_EQ(web.requestsStartingWith("/results?"), 0);
    EXPECT_EQ(web.requestsStartingWith("/watch?"), 0);
}

TEST_F(QueryWorker, PicksUpAQuerySavedWhileItRunsAndFallsBackToYouTubeAfterARefusal) {
    // Placed here, outside a query's folder, the refusal holds for every web index search, while
    // google/search/blue/refuse in another test holds for one query.
    web.write("google/refuse", "");
    web.write("youtube/results/+%22red+hot+%22/1.tsv", "rh1\t4:00\tRed Hot\tLive\n");
    web.write("youtube/video/rh1", "@BASE@/videos/rh1.flv\n");
    web.write("files/videos/rh1.flv", Bytes(5000));
    start();
    // This gives the worker time to start and find no query, so that the one saved next has to be
    // picked up by a later look at the list.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int id = saveQuery("red hot", store::kExactPhrase, store::kLinks, 10);
    // One source that searched to its end is enough to mark the query processed, although the web
    // index refused.
    ASSERT_TRUE(waitProcessed(id));

    std::vector<Music> rows = music(id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].musicId, "rh1");
    EXPECT_EQ(rows[0].domain, 0);
    EXPECT_EQ(rows[0].preview, 0);
    EXPECT_EQ(rows[0].full, 0);
    EXPECT_EQ(queryState(id).hits, 1);
    // A refused source is asked again on later passes (at once at time scale
    // 0), so only the addresses count: each pass asks for the first page alone.
    int webIndexAddresses = 0;
    // The map holds each address once, so this counts different addresses and not repeated
    // requests. A second one would mean that a further result page was asked for after the
    // refusal.
    for (const auto& [address, count] : web.requests())
        webIndexAddresses += address.starts_with("/search?") ? 1 : 0;
    EXPECT_EQ(webIndexAddresses, 1) << "a refusal ends the web index search at once";
    EXPECT_GE(web.requestsStartingWith("/search?"), 1);
    EXPECT_TRUE(workFilesLeft().empty());
}

TEST_F(QueryWorker, BothSearchesFailingKeepTheQueryPendingWithItsHitsWritten) {
    web.write("google/search/blue/refuse", "");
    int id = saveQuery("blue", store::kAllWords, store::kPreview, 10);
    // The item is stored before the worker starts, so the query has one hit that neither failing
    // search can have found.
    int musicId = -1, existed = 0;
    ASSERT_TRUE(store::InsertMusic(id, store::kWebFile, store::kPreview, "http://x/blue.mp3", "t", 1, " ", 6, musicId,
                                   existed));
    std::string deadService = "http://127.0.0.1:" + std::to_string(testsupport::freeLocalPort());
    startWorker(deadService, web.base());

    // Hits is written even though no source finished: the count of 1 includes the item stored
    // earlier.
    ASSERT_TRUE(waitFor([&] { return queryState(id).hits == 1; }));
    // Three requests show that the query is searched anew on later passes, so the check for
    // processed 0 covers more than the first failure.
    ASSERT_TRUE(waitFor([&] { return web.requestsStartingWith("/search?") >= 3; })) << "searched again and again";
    EXPECT_EQ(queryState(id).processed, 0);
    EXPECT_EQ(music(id).size(), 1u);
    // Between two searches no work file is left; one a failed search left behind
    // would stay for good. (Killed in the middle of a transfer, the worker may
    // leave that transfer's pair, so the look comes before the kill.)
    EXPECT_TRUE(waitFor([&] { return workFilesLeft().empty(); }, 5000));
    worker().terminate();
}

// The get worker fetches addresses of up to 1023 characters; a longer one stored
// would stay wanted for ever and be retried on every sweep.
TEST_F(QueryWorker, AnAddressLongerThanTheGetWorkerFetchesIsNeverStoredButASubFolderAtOneIsCrawled) {
    // Path and query of 1022 characters, which a fetch still takes: with the
    // service's address in front, longer than a record holds. The service serves
    // by path alone.
    auto padded = [](const std::string& path) { return path + "?x=" + std::string(1022 - 3 - path.size(), 'y'); };
    // Both paths are exactly 1022 characters long, made of the path, "?x=" and the filling. The
    // service's address in front makes the stored form longer than that.
    const std::string file = padded("/deep/Blue%20Moon%20Long.mp3");
    const std::string folder = padded("/deep/blue%20moon/");
    // Links whose full address has exactly `size` characters.
    auto sized = [&](size_t size) {
        std::string link = "Blue%20Moon%20Edge.mp3?x=";
        return link + std::string(size - web.base().size() - std::string("/deep/").size() - link.size(), 'z');
    };
    // The two links lie on either side of the limit: an address of exactly kMusicIdFetchLimit
    // characters must be stored, and one character more must not.
    const std::string fits = sized(store::kMusicIdFetchLimit);
    const std::string over = sized(store::kMusicIdFetchLimit + 1);
    web.write("google/search/blue+moon/1.txt", "@BASE@/deep/\n");
    // substr(6) takes off "/deep/", which leaves links relative to the listing.
    web.write("files/deep/index.html", "<html><body><a href=\"" + file.substr(6) + "\">file</a><a href=\"" + fits +
                                           "\">fits</a><a href=\"" + over + "\">over</a><a href=\"" +
                                           folder.substr(6) + "\">folder</a></body></html>");
    web.write("files/deep/Blue Moon Long.mp3", Bytes(100));
    web.write("files/deep/Blue Moon Edge.mp3", Bytes(150));
    // The first link is absolute and short, so it can be stored although its page has a very long
    // address. The second is relative, and joined to that address it becomes too long.
    web.write("files/deep/blue moon/index.html",
                "<html><body><a href=\"@BASE@/short/Blue%20Moon.mp3\">short</a>"
                "<a href=\"Blue%20Moon%20Far.mp3\">far</a></body></html>");
    web.write("files/short/Blue Moon.mp3", Bytes(200));
    // The test proves something about long folders only if this folder's address is really longer
    // than a record holds, which depends on the length of the base address.
    ASSERT_GT(web.base().size() + folder.size(), store::kMusicIdLimit);

    int id = saveQuery("blue moon", store::kAllWords, store::kLinks, 20);
    start();
    ASSERT_TRUE(waitProcessed(id));

    std::vector<Music> rows = music(id);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].musicId, web.base() + "/deep/" + fits);
    EXPECT_EQ(rows[0].length, 150);
    EXPECT_EQ(rows[1].musicId, web.base() + "/short/Blue%20Moon.mp3");
    EXPECT_EQ(rows[1].length, 200);
    EXPECT_EQ(queryState(id).hits, 2);
    std::map<std::string, int> requests = web.requests();
    EXPECT_EQ(requests[file], 1) << "a listing's link may name a folder: probed, not stored";
    EXPECT_EQ(requests["/deep/" + over], 1) << "probed, not stored";
    EXPECT_EQ(requests[folder], 2) << "a sub-folder is probed, then crawled, however long its address";
    // The two requests are the folder's own probe and crawl. A probe of the relative link would
    // start with the same prefix and make it three.
    EXPECT_EQ(web.requestsStartingWith("/deep/blue%20moon/?"), 2) << "on a sub-page, a link too long to store is not probed";
    EXPECT_TRUE(workFilesLeft().empty());
}

// Each query brings the walk through the result pages to another end. None of them finds a file,
// so the maximum of 5 never stops a walk.
TEST_F(QueryWorker, PageWalkEndsOnAnEmptyPageARepeatedLastLinkAnd51PagesAndNeverAsksTooLongAddresses) {
    for (int page = 1; page <= 60; ++page)
        web.write("google/search/bound/" + std::to_string(page) + ".txt",
                    "@BASE@/nothing/" + std::to_string(page) + "/\n");
    // Page 2 ends with /A/, which equals the last link of page 1 apart from case, so the walk
    // takes it for a repeated page. Page 3 is there to show that it is never asked for.
    web.write("google/search/repeat/1.txt", "@BASE@/a/\n");
    web.write("google/search/repeat/2.txt", "@BASE@/b/\n@BASE@/A/\n");
    web.write("google/search/repeat/3.txt", "@BASE@/c/\n");
    int bound = saveQuery("bound", store::kAllWords, store::kLinks, 5);
    int repeat = saveQuery("repeat", store::kAllWords, store::kLinks, 5);
    int empty = saveQuery("empty", store::kAllWords, store::kLinks, 5);
    int none = saveQuery("none", store::kAllWords, store::kLinks, 0);
    // The 200 words with their blanks come to 1490 characters, more than an address may have. The
    // query must still be marked processed, with 0 hits, or it would stay pending for ever.
    std::string words;
    for (int n = 0; n < 200; ++n)
        words += "long" + std::to_string(n) + " ";
    int tooLong = saveQuery(words, store::kAllWords, store::kLinks, 5);
    start();
    for (int id : {bound, repeat, empty, none, tooLong})
        ASSERT_TRUE(waitProcessed(id)) << id;

    EXPECT_EQ(web.requestsStartingWith("/search?q=bound+"), 51);
    EXPECT_EQ(web.requestsStartingWith("/search?q=repeat+"), 2) << "the last link is compared without case";
    EXPECT_EQ(web.requestsStartingWith("/search?q=empty+"), 1);
    EXPECT_EQ(web.requestsStartingWith("/search?q=none+"), 0) << "MaxResults 0: processed without a transfer";
    EXPECT_EQ(web.requestsStartingWith("/results?"), 3) << "bound, repeat and empty; too long is never sent";
    EXPECT_EQ(web.requestsStartingWith("/search?q=long0+"), 0);
    EXPECT_EQ(queryState(tooLong).hits, 0);
    // The link on the last page read is still followed; the limit cuts off pages 52 to 60.
    EXPECT_EQ(web.requests()["/nothing/51/"], 1);
}

// "many" has 20 usable videos on one page and stops at its maximum of 5. The videos of "endless"
// have no watch page, so nothing is stored and the page limit alone ends that walk.
TEST_F(QueryWorker, YouTubeWalkStopsAtMaxResultsAndAfter51Pages) {
    std::string table;
    for (int n = 1; n <= 20; ++n) {
        // The first id holds "&", which must not change the video's addresses.
        std::string id = (n == 1 ? "m&" : "m") + std::to_string(n);
        table += id + "\t0:10\tTitle " + id + "\tD\n";
        web.write("youtube/video/" + id, "/videos/m.flv\n");
    }
    web.write("files/videos/m.flv", Bytes(100));
    web.write("youtube/results/many/1.tsv", table);
    for (int page = 1; page <= 60; ++page)
        web.write("youtube/results/endless/" + std::to_string(page) + ".tsv",
                    "e" + std::to_string(page) + "\t0:10\tT\tD\n");
    int manyId = saveQuery("many", store::kAllWords, store::kLinks, 5);
    int endlessId = saveQuery("endless", store::kAllWords, store::kLinks, 5);
    start();
    ASSERT_TRUE(waitProcessed(manyId));
    ASSERT_TRUE(waitProcessed(endlessId));

    std::vector<Music> many = music(manyId);
    ASSERT_EQ(many.size(), 5u);
    // The id is stored as the site gave it and encoded when an address is built. Left bare, "&1"
    // would start a new parameter and the request would ask for video "m".
    EXPECT_EQ(many[0].musicId, "m&1");
    EXPECT_EQ(web.requests()["/watch?v=m%261"], 1);
    EXPECT_EQ(web.requests()["/get_video?video_id=m%261&t=tsid-m%261"], 1);
    EXPECT_EQ(queryState(manyId).hits, 5);
    // The ids of "endless" begin with "e", so this prefix counts the checks for "many" alone.
    EXPECT_EQ(web.requestsStartingWith("/watch?v=m"), 5) << "no check after the maximum";
    // One page for "many", which fills up on it, and 51 for "endless".
    EXPECT_EQ(web.requestsStartingWith("/results?"), 1 + 51);
    EXPECT_EQ(music(endlessId).size(), 0u);
}

TEST_F(QueryWorker, CreatesADataFolderWithBlanksAndRefusesASecondCopy) {
    std::string folder = "\\My Data\\Tune Scout";
    int id = saveQuery("nothing", store::kAllWords, store::kLinks, 5);
    // The argument is passed with quotes around it, and the folder must be created under the name
    // without them.
    startWorker(web.base(), web.base(), {"\"" + folder + "\""});
    ASSERT_TRUE(waitProcessed(id));
    EXPECT_TRUE(platform::folderExists(folder));

    // The settings made by startWorker are still in this process's environment, so the second copy
    // sees the same device. It has to end with code 1 and leave the first one running.
    auto second = platform::Process::start(testsupport::buildDir() + "/query/TunescoutQuery", {folder});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->wait(), 1);
    EXPECT_TRUE(worker().running());
}

// No store or fake web is needed, because the program must end on its arguments alone. The device
// root is set here since startWorker is not used. Exit code 2 tells a bad argument from the 1 of a
// second copy.
TEST(QueryWorkerCommandLine, RefusesAMissingOrTooLongDataFolder) {
    testsupport::TempDevice device;
    setenv("TUNESCOUT_DEVICE_ROOT", device.root().c_str(), 1);
    std::string program = testsupport::buildDir() + "/query/TunescoutQuery";
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {std::string(260, 'x')}}) {
        auto worker = platform::Process::start(program, args);
        ASSERT_TRUE(worker);
        EXPECT_EQ(worker->wait(), 2) << (args.empty() ? "no argument" : "too long");
    }
}

}  // namespace
}  // namespace querytest
