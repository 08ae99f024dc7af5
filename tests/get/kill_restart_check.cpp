// On-demand reliability check (not part of the ctest run, it takes a minute):
// the get worker is killed with SIGKILL at random moments while it downloads,
// and started again each time. Afterwards the database must be sound, every
// wanted copy retrieved and complete, and no file outside the allowed places.
//
//   build-get/tests/get/get_kill_restart_check [--gtest_repeat=N]

#include "get_fixture.h"

#include "media/media_name.h"

#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>

namespace gettest {
namespace {

constexpr int kKills = 25;

struct Item {
    int id = 0;
    std::string name;     // the media file name
    std::string source;   // the bytes the service sends
    size_t previewCutOff = 0;
};

class KillRestartCheck : public GetWorkerProcess {
protected:
    // Web files and videos, each wanted as Preview and Full copy, served slowly
    // enough (a pause per 64 KiB) that a kill often lands inside a transfer.
    void serveItems() {
        for (int i = 0; i < 12; ++i) {
            std::string bytes = mediaBytes(1500000 + 1000 * static_cast<size_t>(i), static_cast<unsigned>(100 + i));
            std::string file = "music/song" + std::to_string(i) + ".mp3";
            std::string address = serveFile(file, bytes);
            web->write("files/" + file + ".slow", "0.01");
            int id = addItem(store::kWebFile, address, static_cast<int>(bytes.size()), 20, store::kPreview);
            items.push_back({id, *media::WebFileName(address, " "), bytes, bytes.size() / 100 * 20});
        }
        for (int i = 0; i < 6; ++i) {
            std::string bytes = mediaBytes(1000000, static_cast<unsigned>(200 + i));
            std::string videoId = "video" + std::to_string(i);
            serveVideo(videoId, bytes);
            web->write("files/videos/v" + std::to_string(videoCount) + ".flv.slow", "0.01");
            int id = addItem(store::kYouTube, videoId, 200, 30, store::kPreview);
            items.push_back({id, media::VideoFileName(videoId), bytes, 1000000 / 200 * 30});
        }
        store::FlagAllMusicOfQuery(queryId, store::kFull, 1);
    }

    // True when a transfer is under way: a work file or a download waits in the data folder.
    bool transferUnderWay() const {
        for (const std::string& file : filesUnder(kDataFolder))
            if (file.find('/') == std::string::npos)
                return true;
        return false;
    }

    void checkOutcome() const {
        EXPECT_EQ(sql("PRAGMA integrity_check;"), "ok");
        EXPECT_EQ(sql("SELECT COUNT(*) FROM Music WHERE Valid = 1 AND (Preview = 1 OR Full = 1);"), "0");
        for (const Item& item : items) {
            EXPECT_EQ(flags(item.id), "2|2") << item.name;
            EXPECT_TRUE(sameBytes(copyOf("Full", item.name), item.source)) << "Full copy of " << item.name;
            std::string preview = copyOf("Preview", item.name);
            EXPECT_GT(preview.size(), item.previewCutOff) << "Preview copy of " << item.name;
            EXPECT_TRUE(sameBytes(preview, item.source.substr(0, preview.size()))) << "Preview copy of " << item.name;
        }
        // The database, the filed copies, and work files or a download that a
        // kill left in the data folder, where the next run overwrites them.
        const std::regex allowed("Program Files/Tunescout/(dba/Tunescout_0\\.db|(Preview|Full)/[^/]+|"
                                 "gout_[0-9]+\\.txt|gheader_[0-9]+\\.txt|[^/]+\\.(mp3|flv))");
        for (const std::string& file : filesUnder("\\"))
            EXPECT_TRUE(std::regex_match(file, allowed)) << "unexpected file " << file;
    }

    std::vector<Item> items;
};

TEST_F(KillRestartCheck, WorkerKilledAtRandomMomentsStillRetrievesEverything) {
    serveItems();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> runMs(20, 400);
    int killedInTransfer = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        auto worker = startWorker("get/TunescoutGet");
        ASSERT_TRUE(worker);
        std::this_thread::sleep_for(std::chrono::milliseconds(runMs(random)));
        bool inTransfer = transferUnderWay();
        worker->terminate();  // SIGKILL
        ASSERT_EQ(worker->exitCode(), -SIGKILL) << "the worker ended by itself";
        killedInTransfer += inTransfer;
    }
    int left = std::stoi(sql("SELECT COUNT(*) FROM Music WHERE Preview = 1 OR Full = 1;"));
    std::printf("%d kills, %d of them during a transfer; %d of %zu copies still wanted\n", kKills,
                killedInTransfer, left, 2 * items.size());

    auto worker = startWorker("get/TunescoutGet");
    ASSERT_TRUE(worker);
    EXPECT_TRUE(waitFor("SELECT COUNT(*) FROM Music WHERE Preview = 1 OR Full = 1;", "0", 120000));
    worker->terminate();
    checkOutcome();
}

}  // namespace
}  // namespace gettest
