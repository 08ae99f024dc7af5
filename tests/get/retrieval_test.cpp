#include "get_fixture.h"

#include "store/store.h"

#include "get/media_name.h"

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
    const std::string songName = get::Md4Hex(address) + ".mp3";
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
        {"unknown.mp3", true, 0, 30, 4096},          // no recorded length: the first block only
        {"whole.mp3", true, 1000000, 0, 1000000},    // no preview time: no cut
    };
    std::vector<std::pair<int, std::string>> items;
    for (const Case& c : cases) {
        std::string address = serveFile(c.file, bytes);
        if (!c.sendLength)
            web->write(std::string("files/") + c.file + ".nolength", "");
        items.emplace_back(addItem(store::kWebFile, address, c.length, c.previewTime, store::kPreview),
                           get::Md4Hex(address) + ".mp3");
    }
    runPasses(4);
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
        {get::Md4Hex(unsized) + ".mp3", store::kWebFile, unsized, 0},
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
    // A host that moved answers 301 with a small page: a redirect page is no copy either.
    std::string moved = serveFile("moved.mp3", bytes);
    web->write("files/moved.mp3.moved", "https://elsewhere.test/moved.mp3\n");
    // The video address itself answers with a redirect (303) and its page.
    web->write("youtube/video/redirected", "/get_video?video_id=goodvideo&t=tsid-goodvideo\n");
    web->write("youtube/watch/notoken.html", "<html>no token here</html>");
    web->write("youtube/watch/nolocation.html", "{\"t\": \"abc\", }");  // the video request gets a 404
    std::string good = serveFile("good.mp3", bytes);
    serveVideo("goodvideo", bytes);

    std::vector<int> failing = {
        addItem(store::kWebFile, missing, 200000, 5, store::kFull),
        addItem(store::kWebFile, broken, 200000, 5, store::kFull),
        addItem(store::kWebFile, moved, 200000, 5, store::kFull),
        addItem(store::kYouTube, "redirected", 60, 5, store::kFull),
        addItem(store::kYouTube, "notoken", 60, 5, store::kFull),
        addItem(store::kYouTube, "nowatchpage", 60, 5, store::kFull),
        addItem(store::kYouTube, "nolocation", 60, 5, store::kFull),
    };
    int goodFile = addItem(store::kWebFile, good, 200000, 5, store::kFull);
    int goodVideo = addItem(store::kYouTube, "goodvideo", 60, 5, store::kFull);

    runPasses(18);  // two sweeps over the nine items

    EXPECT_EQ(flags(goodFile), "0|2");
    EXPECT_EQ(flags(goodVideo), "0|2");
    for (int id : failing)
        EXPECT_EQ(flags(id), "0|1") << "item " << id;
    EXPECT_EQ(web->requests("/gone.mp3"), 2);  // tried once per sweep
    EXPECT_EQ(web->requests("/broken.mp3"), 2);
    EXPECT_EQ(web->requests("/moved.mp3"), 2);
    EXPECT_EQ(filesUnder(std::string(kDataFolder) + "\\Full"),
              (std::set<std::string>{get::Md4Hex(good) + ".mp3", "goodvideo.flv"}));
    expectOnlyFiledCopies(filesUnder(kDataFolder));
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
    const std::string name = get::Md4Hex(address) + ".mp3";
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
