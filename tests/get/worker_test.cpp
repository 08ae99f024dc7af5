#include "get_fixture.h"
#include "processes.h"

#include "media/media_name.h"
#include "cpu_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>

namespace gettest {
namespace {

using testsupport::runToEnd;

TEST(GetWorker, RefusesAMissingOrUnsafeDataFolderWithOneLine) {
    for (const char* arguments : {"", " '\\..\\outside'"}) {
        auto [code, out] = runToEnd(programPath("get/TunescoutGet") + arguments);
        EXPECT_EQ(code, 2) << arguments;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        EXPECT_TRUE(out.starts_with("TunescoutGet: ")) << out;
    }
}

TEST_F(GetWorkerProcess, ASecondCopyOnTheSameFolderExitsAtOnce) {
    auto first = startWorker("get/TunescoutGet");
    ASSERT_TRUE(first);
    // However slowly it starts: the second comes once the first holds its lock.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!testsupport::holdsFileLock(first->pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(testsupport::holdsFileLock(first->pid()));
    ASSERT_TRUE(first->running());
    auto [code, out] = runToEnd(programPath("get/TunescoutGet") + " '" + kDataFolder + "'");
    EXPECT_EQ(code, 1) << out;
    EXPECT_TRUE(first->running());
}

TEST_F(GetWorkerProcess, BothWorkersTakeASavedQueryToPreviewCopies) {
    const char* ids[] = {"e2eVideoA", "e2eVideoB", "e2eVideoC"};
    std::string results;
    for (int i = 0; i < 3; ++i) {
        serveVideo(ids[i], mediaBytes(300000, static_cast<unsigned>(10 + i)));
        results += std::string(ids[i]) + "\t1:40\tBlue moon " + std::to_string(i) + "\tlive\n";
    }
    web->write("youtube/results/blue+moon/1.tsv", results);
    int query = 0;
    ASSERT_EQ(store::SaveQuery("blue moon", store::kAllWords, store::kPreview, 3, 10, query), 1);

    auto queryWorker = startWorker("query/TunescoutQuery");
    auto getWorker = startWorker("get/TunescoutGet");
    ASSERT_TRUE(queryWorker && getWorker);

    const std::string done = "SELECT COUNT(*) FROM Music WHERE QueryID = " + std::to_string(query) +
                             " AND Domain = 0 AND Preview = 2;";
    EXPECT_TRUE(waitFor(done, "3", 60000)) << sql("SELECT COUNT(*), SUM(Preview) FROM Music;");
    // The query worker marks its search once it ends, which may come after the copies.
    EXPECT_TRUE(waitFor("SELECT Processed FROM Query WHERE Id = " + std::to_string(query) + ";", "1", 60000));
    std::set<std::string> previews = filesUnder(std::string(kDataFolder) + "\\Preview");
    for (const char* id : ids)
        EXPECT_TRUE(previews.count(media::VideoFileName(id))) << id;
    EXPECT_TRUE(getWorker->running());
}

TEST_F(GetWorkerProcess, BothWorkersFileAPreviewAndAFullCopyOfAnArchiveItem) {
    const std::string song = mediaBytes(400000, 30);
    web->write("archive/search/(blue AND moon)/1.tsv", "bluemoon-1958\tBlue Moon\tElla\n");
    web->write("archive/metadata/bluemoon-1958.tsv", "Blue Moon.mp3\n");
    web->write("files/items/bluemoon-1958/Blue Moon.mp3", song);
    const std::string address = web->base() + "/items/bluemoon-1958/Blue%20Moon.mp3";

    auto queryWorker = startWorker("query/TunescoutQuery");
    auto getWorker = startWorker("get/TunescoutGet");
    ASSERT_TRUE(queryWorker && getWorker);

    // The test's query wants previews of 5: five per cent of the file.
    const std::string item = "SELECT Length, Preview, Full FROM Music WHERE QueryID = " + std::to_string(queryId) +
                             " AND Domain = 1 AND MusicID = '" + address + "';";
    ASSERT_TRUE(waitFor(item, "400000|2|0", 60000)) << sql("SELECT MusicID, Length, Preview, Full FROM Music;");
    store::FlagAllMusicOfQuery(queryId, store::kFull, 1);
    ASSERT_TRUE(waitFor(item, "400000|2|2", 60000)) << sql(item);

    const std::string name = media::Md4Hex(address) + ".mp3";
    EXPECT_TRUE(sameBytes(copyOf("Full", name), song));
    std::string preview = copyOf("Preview", name);
    EXPECT_EQ(preview.size(), (20000 / 4096 + 1) * 4096u) << "the copy ends with the block that passes 5 per cent";
    EXPECT_TRUE(sameBytes(preview, song.substr(0, preview.size())));
}

// At time scale 0 every pause shrinks to nothing but the platform's floor. No
// loop of either worker may then run on without pausing: not the wait for a
// connection, not the idle passes of the threads.
TEST_F(GetWorkerProcess, NoLoopOfEitherWorkerSpinsAtTimeScaleZero) {
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(testsupport::freeLocalPort());
    struct Case {
        const char* program;
        const char* dataFolder;
        bool connected;  // else no service answers: the worker waits for a connection
    };
    const Case cases[] = {
        {"get/TunescoutGet", kDataFolder, true},
        {"get/TunescoutGet", "\\Offline", false},
        {"query/TunescoutQuery", kDataFolder, true},
        {"query/TunescoutQuery", "\\Offline", false},
    };
    std::vector<platform::Process> workers;
    for (const Case& c : cases) {
        const std::string& service = c.connected ? web->base() : unreachable;
        for (const char* variable : {"TUNESCOUT_YOUTUBE_URL", "TUNESCOUT_GOOGLE_URL", "TUNESCOUT_ARCHIVE_URL",
                                     "TUNESCOUT_OPENVERSE_URL"})
            setenv(variable, service.c_str(), 1);
        auto worker = platform::Process::start(programPath(c.program), {c.dataFolder});
        ASSERT_TRUE(worker) << c.program;
        workers.push_back(std::move(*worker));
    }
    // Past the start (and the one search of the saved query), into the loops.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> before;
    for (platform::Process& worker : workers)
        before.push_back(testsupport::cpuSeconds(worker.pid()));
    std::this_thread::sleep_for(std::chrono::seconds(2));

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].program) + (cases[i].connected ? ", idle" : ", waiting for a connection"));
        EXPECT_TRUE(workers[i].running());
        // A spinning loop takes most of a core; pausing ones a few per cent at most.
        EXPECT_LT(testsupport::cpuSeconds(workers[i].pid()) - before[i], 0.5);
    }
}

}  // namespace
}  // namespace gettest
