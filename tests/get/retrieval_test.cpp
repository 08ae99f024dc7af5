#include "get_fixture.h"

#include "store/store.h"

#include "media/media_name.h"

#include <chrono>

namespace gettest {
namespace {

// Only the database folder and the two kind folders may hold files after a
// pass: work files and downloads are gone or filed.
void expectOnlyFiledCopies(const std::set<std::string>& files) {
    for (const std::string& file : files)
        EXPECT_TRUE(file.starts_with("dba/") || file.starts_with("Preview/") || file.starts_with("Full/")) << file;
}

TEST_F(GetTest, PreviewAndFullCopiesOfAVideoAndAWebFileLandInTheirFolders) {
    const std::string video = mediaBytes(400000, 1);
    const std::string song = mediaBytes(400000, 2);
    serveVideo("ab:c:d", video);
    std::string address = serveFile("music/song.mp3", song);
    // Video: 100 s long, so 4000 bytes a second; 10 s of preview are 40000 bytes.
    int videoItem = addItem(store::kYouTube, "ab:c:d", 100, 10, store::kPreview);
    // Web file: its size is its length, so a 5 s preview keeps 5 per cent, 20000 bytes.
    int songItem = addItem(store::kWebFile, address, 400000, 5, store::kPreview);
    store::FlagAllMusicOfQuery(queryId, store::kFull, 1);

    runPasses(2);

    EXPECT_EQ(flags(videoItem), "2|2");
    EXPECT_EQ(flags(songItem), "2|2");
    const std::string songName = media::Md4Hex(address) + ".mp3";
    EXPECT_EQ(filesUnder(kDataFolder),
              (std::set<std::string>{"dba/Tunescout_0.db", "Preview/ab c d.flv", "Full/ab c d.flv",
                                     "Preview/" + songName, "Full/" + songName}));
    EXPECT_TRUE(sameBytes(copyOf("Full", "ab c d.flv"), video));
    EXPECT_TRUE(sameBytes(copyOf("Full", songName), song));
    struct Cut {
        std::string name;
        const std::string& source;
        size_t cutOff;
    };
    for (const Cut& cut : {Cut{"ab c d.flv", video, 40000}, Cut{songName, song, 20000}}) {
        std::string preview = copyOf("Preview", cut.name);
        // The copy ends with the first 4096-byte block that passes the cut-off.
        EXPECT_EQ(preview.size(), (cut.cutOff / 4096 + 1) * 4096) << cut.name;
        EXPECT_TRUE(sameBytes(preview, cut.source.substr(0, preview.size()))) << cut.name;
    }
}

// Ids and tokens come from the service's pages; the query worker sends them
// percent-encoded where they would change the address, and so must this worker,
// or a video the query worker checked could never be fetched.
TEST_F(GetTest, VideoIdsAndTokensThatWouldChangeAnAddressAreSentEncoded) {
    struct Case {
        std::string id;
        std::string watchPage;    // empty: the service's own page with the token "tsid-<id>"
        std::string watchAddress;  // as the service receives it
        std::string fileName;
    };
    const Case cases[] = {
        {"q&a+b", "", "/watch?v=q%26a%2Bb", "q&a+b.flv"},
        {"50%#1?", "", "/watch?v=50%25%231%3F", "50%#1 .flv"},
        {"plain", "{\"t\": \"a&b+c%d#e?\", }", "/watch?v=plain", "plain.flv"},
    };
    std::vector<int> items;
    for (size_t i = 0; i < std::size(cases); ++i) {
        serveVideo(cases[i].id, mediaBytes(10000, static_cast<unsigned>(20 + i)));
        if (!cases[i].watchPage.empty())
            web->write("youtube/watch/" + cases[i].id + ".html", cases[i].watchPage);
        items.push_back(addItem(store::kYouTube, cases[i].id, 60, 5, store::kFull));
    }

    runPasses(static_cast<int>(std::size(cases)));

    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(flags(items[i]), "0|2") << cases[i].id;
        EXPECT_EQ(web->requests(cases[i].watchAddress), 1) << cases[i].id;
        EXPECT_TRUE(filesUnder(std::string(kDataFolder) + "\\Full").count(cases[i].fileName)) << cases[i].id;
    }
    EXPECT_EQ(web->requests("/get_video?video_id=plain&t=a%26b%2Bc%25d%23e%3F"), 1);
    expectOnlyFiledCopies(filesUnder(kDataFolder));
}

TEST_F(GetTest, PreviewCutFollowsTheReportedSize) {
    const std::string bytes = mediaBytes(1000000, 3);
    struct Case {
        const char* file;
        bool sendLength;
        int length;
        int previewTime;
        size_t kept;  // up to the end of the 4096-byte block where the cut falls
    };
    const Case cases[] = {
        {"cut.mp3", true, 1000000, 30, 303104},     // 30 per cent: the block that passes 300,000
        {"nolength.mp3", false, 1000000, 30, 4096},  // no size: the first block only
        {"unknown.mp3", true, 0, 30, 303104},        // no recorded size: 30 per cent of the answer's
        {"negative.mp3", true, -1, 30, 303104},
        {"unknown-nolength.mp3", false, 0, 30, 4096},  // no size anywhere: the first block only
        {"whole.mp3", true, 1000000, 0, 1000000},    // no preview time: no cut
    };
    std::vector<std::pair<int, std::string>> items;
    for (const Case& c : cases) {
        std::string address = serveFile(c.file, bytes);
        if (!c.sendLength)
            web->write(std::string("files/") + c.file + ".nolength", "");
        items.emplace_back(addItem(store::kWebFile, address, c.length, c.previewTime, store::kPreview),
                           media::Md4Hex(address) + ".mp3");
    }
    runPasses(static_cast<int>(std::size(cases)));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(flags(items[i].first), "2|0") << cases[i].file;
        std::string preview = copyOf("Preview", items[i].second);
        EXPECT_EQ(preview.size(), cases[i].kept) << cases[i].file;
        EXPECT_TRUE(sameBytes(preview, bytes.substr(0, preview.size()))) << cases[i].file;
    }
}

// A row stored without a size (a listing served without Content-Length) or
// without a play time has a Length of 0 or -1: a preview of it is one block, but
// a full copy is still the whole file.
TEST_F(GetTest, AFullCopyIsWholeWhateverTheItemsLength) {
    const std::string bytes = mediaBytes(300000, 10);
    std::string unsized = serveFile("unsized.mp3", bytes);
    web->write("files/unsized.mp3.nolength", "");
    serveVideo("notime", bytes);
    struct Case {
        std::string name;  // of the copies
        int domain;
        std::string musicId;
        int length;
    };
    const Case cases[] = {
        {media::Md4Hex(unsized) + ".mp3", store::kWebFile, unsized, 0},
        {"notime.flv", store::kYouTube, "notime", -1},
    };
    std::vector<int> items;
    for (const Case& c : cases)
        items.push_back(addItem(c.domain, c.musicId, c.length, 5, store::kFull));
    store::FlagAllMusicOfQuery(queryId, store::kPreview, 1);

    runPasses(3);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(flags(items[i]), "2|2");
        EXPECT_TRUE(sameBytes(copyOf("Full", cases[i].name), bytes));
        EXPECT_TRUE(sameBytes(copyOf("Preview", cases[i].name), bytes.substr(0, 4096)));
    }
}

TEST_F(GetTest, FailingItemsStayWantedAndDoNotBlockTheOthers) {
    const std::string bytes = mediaBytes(200000, 4);
    std::string missing = web->base() + "/gone.mp3";  // 404: an error page is no copy
    std::string broken = serveFile("broken.mp3", bytes);
    web->write("files/broken.mp3.broken", "");  // the transfer breaks off half way
    // A host that moved answers 301 with a small page; where it leads, the file is gone.
    std::string moved = serveFile("moved.mp3", bytes);
    web->write("files/moved.mp3.moved", "/gone-too.mp3\n");
    // The video address itself answers with a redirect (303) to the file: followed.
    web->write("youtube/video/redirected", "/get_video?video_id=goodvideo&t=tsid-goodvideo\n");
    web->write("youtube/watch/notoken.html", "<html>no token here</html>");
    web->write("youtube/watch/nolocation.html", "{\"t\": \"abc\", }");  // the video request gets a 404
    std::string good = serveFile("good.mp3", bytes);
    serveVideo("goodvideo", bytes);

    std::vector<int> failing = {
        addItem(store::kWebFile, missing, 200000, 5, store::kFull),
        addItem(store::kWebFile, broken, 200000, 5, store::kFull),
        addItem(store::kWebFile, moved, 200000, 5, store::kFull),
        addItem(store::kYouTube, "notoken", 60, 5, store::kFull),
        addItem(store::kYouTube, "nowatchpage", 60, 5, store::kFull),
        addItem(store::kYouTube, "nolocation", 60, 5, store::kFull),
    };
    int goodFile = addItem(store::kWebFile, good, 200000, 5, store::kFull);
    int goodVideo = addItem(store::kYouTube, "goodvideo", 60, 5, store::kFull);
    int redirected = addItem(store::kYouTube, "redirected", 60, 5, store::kFull);

    // Two sweeps: the nine items and an empty pass, then the six failing ones and an empty pass.
    runPasses(17);

    EXPECT_EQ(flags(goodFile), "0|2");
    EXPECT_EQ(flags(goodVideo), "0|2");
    EXPECT_EQ(flags(redirected), "0|2");
    for (int id : failing)
        EXPECT_EQ(flags(id), "0|1") << "item " << id;
    EXPECT_EQ(web->requests("/gone.mp3"), 2);  // tried once per sweep
    EXPECT_EQ(web->requests("/broken.mp3"), 2);
    EXPECT_EQ(web->requests("/moved.mp3"), 2);
    EXPECT_EQ(web->requests("/gone-too.mp3"), 2);
    EXPECT_EQ(filesUnder(std::string(kDataFolder) + "\\Full"),
              (std::set<std::string>{media::Md4Hex(good) + ".mp3", "goodvideo.flv", "redirected.flv"}));
    EXPECT_TRUE(sameBytes(copyOf("Full", "redirected.flv"), bytes));
    expectOnlyFiledCopies(filesUnder(kDataFolder));
}

// Download addresses move (http to https, a data server that moved, a link
// that hands over to a storage host): up to five redirects are followed, to
// http and https addresses only, and the copy is the last answer's.
TEST_F(GetTest, ARedirectedWebFileIsRetrievedWithinFiveHops) {
    const std::string song = mediaBytes(300000, 40);
    serveFile("music/real.mp3", song);
    auto redirect = [&](const std::string& file, const std::string& location) {
        std::string address = serveFile(file, "a small page");
        web->write("files/" + file + ".moved", location + "\n");
        return address;
    };
    std::string found = redirect("found.mp3", "302 /music/real.mp3");
    std::string previous = "/music/real.mp3";
    for (int hop = 1; hop <= 6; ++hop) {
        std::string file = "hop" + std::to_string(hop) + ".mp3";
        redirect(file, (hop % 2 ? "302 " : "301 ") + previous);
        previous = "/" + file;
    }
    struct Case {
        std::string address;
        bool retrieved;
        int requests;  // of the address, in one sweep of both kinds
    };
    const Case cases[] = {
        {found, true, 2},
        {web->base() + "/hop5.mp3", true, 4},  // also a hop of the next one
        {web->base() + "/hop6.mp3", false, 2},  // the sixth redirect is not followed
        {redirect("tofile.mp3", "302 file:///etc/passwd"), false, 2},
        {redirect("toftp.mp3", "302 ftp://127.0.0.1/music/real.mp3"), false, 2},
        {redirect("loop.mp3", "302 /loop.mp3"), false, 12},  // five redirects, six requests per copy
    };
    std::vector<int> items;
    for (const Case& c : cases)
        items.push_back(addItem(store::kWebFile, c.address, 300000, 10, store::kPreview));
    store::FlagAllMusicOfQuery(queryId, store::kFull, 1);

    runPasses(static_cast<int>(std::size(cases)));

    std::set<std::string> filed;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].address);
        EXPECT_EQ(flags(items[i]), cases[i].retrieved ? "2|2" : "1|1");
        EXPECT_EQ(web->requests(cases[i].address.substr(web->base().size())), cases[i].requests);
        if (!cases[i].retrieved)
            continue;
        // Named after the item's own address; Preview is 10 per cent of the final answer.
        std::string name = media::Md4Hex(cases[i].address) + ".mp3";
        filed.insert({"Preview/" + name, "Full/" + name});
        EXPECT_TRUE(sameBytes(copyOf("Full", name), song));
        EXPECT_TRUE(sameBytes(copyOf("Preview", name), song.substr(0, (30000 / 4096 + 1) * 4096)));
    }
    filed.insert("dba/Tunescout_0.db");
    EXPECT_EQ(filesUnder(kDataFolder), filed);
}

// An error or "download here" page answered with 200 is no music: it is not
// filed (the player would be handed a page), and the item stays wanted.
TEST_F(GetTest, AWebPageIsNotACopy) {
    std::string page = serveFile("page.mp3", "<!DOCTYPE html>\n<HTML lang=\"en\"><body>Download here</body></html>");
    // Served as text/html, whatever its words.
    web->write("files/pages/index.html", "Sorry, this file is not available right now.");
    std::string listing = serveFile("listing.mp3", "x");
    web->write("files/listing.mp3.moved", "302 /pages/\n");
    serveVideo("pagevideo", "<html><body>This video is not available in your country</body></html>");
    // A media file may hold the letters of a tag after its first zero byte.
    const std::string tagged = std::string("ID3\3\0\0\0\0\0\0<html> ", 17) + mediaBytes(20000, 41);
    std::string music = serveFile("music.mp3", tagged);

    std::vector<int> pages = {addItem(store::kWebFile, page, 1000, 5, store::kFull),
                              addItem(store::kWebFile, listing, 1000, 5, store::kFull),
                              addItem(store::kYouTube, "pagevideo", 60, 5, store::kFull)};
    int musicItem = addItem(store::kWebFile, music, static_cast<int>(tagged.size()), 5, store::kFull);

    runPasses(4);

    for (int id : pages)
        EXPECT_EQ(flags(id), "0|1") << "item " << id;
    EXPECT_EQ(flags(musicItem), "0|2");
    EXPECT_EQ(filesUnder(std::string(kDataFolder) + "\\Full"), std::set<std::string>{media::Md4Hex(music) + ".mp3"});
    expectOnlyFiledCopies(filesUnder(kDataFolder));
}

// The 3000 ms pause bounds idle polling; while copies are wanted it would only
// make the user wait. The time scale makes a pause long enough to see.
TEST_F(GetTest, OnlyAPassThatFoundNothingPauses) {
    using Clock = std::chrono::steady_clock;
    auto timeScale = [](double scale) {
        platform::Settings settings = platform::settings();
        settings.timeScale = scale;
        platform::setSettings(settings);
    };
    std::vector<int> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(addItem(store::kWebFile, serveFile("song" + std::to_string(i) + ".mp3", mediaBytes(5000, 50)),
                                5000, 5, store::kFull));
    items.push_back(addItem(store::kWebFile, web->base() + "/missing.mp3", 5000, 5, store::kFull));  // tried, fails

    timeScale(20);  // the pause would last a minute
    auto start = Clock::now();
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(thread->runPass());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(60)) << "a pass that tried an item paused";

    timeScale(0.5);
    start = Clock::now();
    EXPECT_FALSE(thread->runPass());
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(1500)) << "an idle pass did not pause";
    EXPECT_EQ(flags(items[0]), "0|2");
    EXPECT_EQ(flags(items[3]), "0|1");
}

// A dead link is not asked for on every sweep for ever: after N failures in a
// row it waits 2^N minutes (times the time scale), and a success clears it.
TEST_F(GetTest, AnItemThatKeepsFailingWaitsBeforeItsNextTry) {
    auto timeScale = [](double scale) {
        platform::Settings settings = platform::settings();
        settings.timeScale = scale;
        platform::setSettings(settings);
    };
    const std::string later = web->base() + "/later.mp3";  // 404 until it is served
    int failing = addItem(store::kWebFile, later, 5000, 5, store::kFull);
    int good = addItem(store::kWebFile, serveFile("good.mp3", mediaBytes(5000, 60)), 5000, 5, store::kFull);

    timeScale(1);  // the first wait is two minutes: far longer than this test's passes
    EXPECT_TRUE(thread->runPass());   // fails with 404
    EXPECT_TRUE(thread->runPass());   // retrieves the good one
    EXPECT_FALSE(thread->runPass());  // the cursor went past both
    EXPECT_FALSE(thread->runPass()) << "the failed item was tried again at once";
    EXPECT_EQ(web->requests("/later.mp3"), 1);
    EXPECT_EQ(flags(good), "0|2");
    std::optional<store::RetrievalAttempt> attempt = store::FindRetrievalAttempt(queryId, failing, get::kFullCopy);
    ASSERT_TRUE(attempt);
    EXPECT_EQ(attempt->failures, 1);
    EXPECT_EQ(store::RetrievalFailureText(*attempt), "HTTP 404");

    timeScale(0);  // every wait is over
    EXPECT_TRUE(thread->runPass());
    EXPECT_EQ(web->requests("/later.mp3"), 2);
    EXPECT_EQ(store::FindRetrievalAttempt(queryId, failing, get::kFullCopy)->failures, 2);

    serveFile("later.mp3", mediaBytes(5000, 61));
    runPasses(2);
    EXPECT_EQ(flags(failing), "0|2");
    EXPECT_FALSE(store::FindRetrievalAttempt(queryId, failing, get::kFullCopy)) << "a success clears the failures";
}

TEST_F(GetTest, HiddenRowsOtherDomainsAndUnsafeNamesAreNeverDownloaded) {
    std::string hiddenAddress = serveFile("hidden.mp3", mediaBytes(1000, 5));
    int hidden = addItem(store::kWebFile, hiddenAddress, 1000, 5, store::kFull);
    store::InvalidateMusic(queryId, hidden);
    int otherDomain = addItem(2, serveFile("other.mp3", mediaBytes(1000, 6)), 1000, 5, store::kFull);
    serveFile("x.mp3", mediaBytes(1000, 7));
    int unsafe = addItem(store::kWebFile, web->base() + "/x.mp3/../../../escape", 1000, 5, store::kFull);
    int question = addItem(store::kWebFile, web->base() + "/x.mp3?id=1", 1000, 5, store::kFull);

    runPasses(8);

    EXPECT_EQ(sql("SELECT Valid, Full FROM Music WHERE Id = " + std::to_string(hidden) + ";"), "0|1");
    for (int id : {otherDomain, unsafe, question})
        EXPECT_EQ(flags(id), "0|1") << "item " << id;
    EXPECT_EQ(web->requests("/hidden.mp3"), 0);
    EXPECT_EQ(web->requests("/other.mp3"), 0);
    EXPECT_EQ(web->requests("/x.mp3?id=1"), 0);
    EXPECT_EQ(filesUnder("/"), std::set<std::string>{"Program Files/Tunescout/dba/Tunescout_0.db"});
}

TEST_F(GetTest, RetrievingAgainReplacesOnlyThatKindsCopy) {
    const std::string first = mediaBytes(50000, 8);
    const std::string second = mediaBytes(60000, 9);
    std::string address = serveFile("song.mp3", first);
    int item = addItem(store::kWebFile, address, 50000, 10, store::kFull);
    store::FlagAllMusicOfQuery(queryId, store::kPreview, 1);
    const std::string name = media::Md4Hex(address) + ".mp3";
    runPasses(1);
    ASSERT_EQ(flags(item), "2|2");

    serveFile("song.mp3", second);
    store::FlagAllMusicOfQuery(queryId, store::kFull, 1);
    runPasses(2);

    EXPECT_EQ(flags(item), "2|2");
    EXPECT_TRUE(sameBytes(copyOf("Full", name), second));
    // The preview (10 per cent) is still the first file's.
    std::string preview = copyOf("Preview", name);
    EXPECT_TRUE(sameBytes(preview, first.substr(0, preview.size())));
    EXPECT_FALSE(sameBytes(preview, second.substr(0, preview.size())));
}

}  // namespace
}  // namespace gettest
