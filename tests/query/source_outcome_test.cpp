// TunescoutQuery as a process: how each source's pass over a search ended, as
// it records it, and the later pass a source owes a search it has not searched.

#include "worker_harness.h"

#include "store/store.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace querytest {
namespace {

const std::string kDot = " \xC2\xB7 ";

std::string Bytes(size_t n) { return std::string("ID3\x04", 4) + std::string(n - 4, '\x55'); }

class SourceOutcomes : public ::testing::Test, public WorkerTest {
protected:
    FakeWeb web;
    std::string deadService = "http://127.0.0.1:" + std::to_string(testsupport::freeLocalPort());
    std::string line(int id) const { return store::SourceOutcomeLine(store::SourceOutcomesOfQuery(id)); }
};

TEST_F(SourceOutcomes, EachSourceRecordsFoundNothingFoundRefusedOrNoAnswer) {
    // "blue": the web index and the archive find items, Openverse says 503.
    web.write("google/search/blue/1.txt", "@BASE@/music/\n");
    web.write("files/music/blue one.mp3", Bytes(100));
    web.write("files/music/blue two.mp3", Bytes(100));
    web.write("archive/search/(blue)/1.tsv", "b1\tBlue\n");
    web.write("archive/metadata/b1.tsv", "blue.mp3\n");
    web.write("openverse/search/blue/1.status", "503");
    // "red": the web index shows its "automated queries" page, the archive
    // says 429, Openverse has nothing.
    web.write("google/search/red/refuse", "");
    web.write("archive/search/(red)/1.status", "429");
    const std::pair<std::string, std::string> cases[] = {
        {"blue", "Web index 2" + kDot + "Archive 1" + kDot + "Openverse: refused" + kDot + "Video site: no answer"},
        {"red", "Web index: refused" + kDot + "Archive: refused" + kDot + "Openverse: nothing found" + kDot +
                    "Video site: no answer"},
    };
    std::vector<int> ids;
    for (const auto& c : cases)
        ids.push_back(saveQuery(c.first, store::kAllWords, store::kLinks, 10));
    archiveUrl = web.base();
    openverseUrl = web.base();
    startWorker(deadService, web.base());

    for (size_t n = 0; n < std::size(cases); ++n) {
        EXPECT_TRUE(waitFor([&] { return line(ids[n]) == cases[n].second; })) << line(ids[n]);
        EXPECT_TRUE(waitProcessed(ids[n])) << cases[n].first << ": a source searched it";
    }
}

TEST_F(SourceOutcomes, ASourceWhoseSettingIsEmptyIsOff) {
    web.write("youtube/results/green/1.tsv", "gv\t1:00\tGreen\tD\n");
    web.write("youtube/video/gv", "/videos/gv.flv\n");
    web.write("files/videos/gv.flv", Bytes(100));
    int id = saveQuery("green", store::kAllWords, store::kLinks, 10);
    startWorker(web.base(), web.base());

    ASSERT_TRUE(waitProcessed(id));
    EXPECT_TRUE(waitFor([&] {
        return line(id) == "Video site 1" + kDot + "Web index: nothing found" + kDot + "Archive: off" + kDot +
                               "Openverse: off";
    })) << line(id);
}

// A refusal on one item description once lost the archive's results for that
// search for good: another source had marked the search processed.
TEST_F(SourceOutcomes, ARefusedSourceSearchesAgainOnALaterPassAndASourceThatSearchedIsNotAskedAgain) {
    web.write("archive/search/(blue)/1.tsv", "b1\tBlue\nb2\tBlue\n");
    web.write("archive/metadata/b1.tsv", "blue one.mp3\n");
    web.write("archive/metadata/b2.status", "429");
    web.write("openverse/search/blue/1.tsv", "/open/blue.mp3\tBlue\t\tmp3\t\n");
    int id = saveQuery("blue", store::kAllWords, store::kLinks, 10);
    archiveUrl = web.base();
    openverseUrl = web.base();
    startWorker(web.base(), web.base());

    ASSERT_TRUE(waitProcessed(id));
    ASSERT_TRUE(waitFor([&] { return web.requests("/metadata/b2") >= 2; })) << "asked again: " << line(id);
    EXPECT_EQ(music(id).size(), 2u) << "the archive's first item and Openverse's";
    // The service answers again.
    web.write("archive/metadata/b2.tsv", "blue two.mp3\n");
    std::filesystem::remove(web.path("archive/metadata/b2.status"));
    ASSERT_TRUE(waitFor([&] { return music(id).size() == 3u; })) << line(id);
    EXPECT_TRUE(waitFor([&] {
        return line(id) == "Archive 2" + kDot + "Openverse 1" + kDot + "Web index: nothing found" + kDot +
                               "Video site: nothing found";
    })) << line(id);
    EXPECT_EQ(web.requestsStartingWith("/v1/audio/"), 1) << "Openverse searched it once";
    EXPECT_EQ(web.requestsStartingWith("/search?"), 1) << "the web index searched it once";
    EXPECT_EQ(web.requestsStartingWith("/results?"), 1) << "the video site searched it once";
    EXPECT_EQ(queryState(id).hits, 3);
    EXPECT_EQ(queryState(id).processed, 1);
}

}  // namespace
}  // namespace querytest
