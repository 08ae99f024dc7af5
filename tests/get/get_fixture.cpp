/*
 * Gives each test a temporary device, a fake web service and a prepared store holding one query,
 * then helpers to serve files, add items and read results back. addItem relies on the queryId that
 * SetUp obtains. In-process tests drive the download thread through runPasses, while worker tests
 * start a separate program and poll the database with waitFor.
 */
#include "get_fixture.h"

#include "database_rows.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace gettest {

void GetTest::SetUp() {
    store::ResetStorageState();
    device = std::make_unique<testsupport::TempDevice>();
    web = std::make_unique<FakeWeb>();
    platform::Settings settings = platform::settings();
    settings.youtubeUrl = web->base();
    settings.googleUrl = web->base();
    settings.archiveUrl = web->base();
    platform::setSettings(settings);
    // Whatever PrepareStore writes to stderr is captured and dropped, which keeps it out of the
    // test output.
    testing::internal::CaptureStderr();
    store::PrepareStore(1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(store::GetDataFolder(), kDataFolder);
    ASSERT_EQ(store::SaveQuery("blue moon", store::kAllWords, store::kPreview, 20, 5, queryId), 1);
    thread = std::make_unique<get::DownloadThread>(kDataFolder);
}

void GetTest::TearDown() {
    // The store state goes first, while the device folder still exists.
    store::ResetStorageState();
    web.reset();
    device.reset();
}

std::string GetTest::serveFile(const std::string& relative, const std::string& bytes) {
    web->write("files/" + relative, bytes);
    return web->base() + "/" + relative;
}

void GetTest::serveVideo(const std::string& videoId, const std::string& bytes) {
    // The count rises before use, so the first video is videos/v1.flv and videoCount afterwards
    // still names the file just served.
    std::string file = "videos/v" + std::to_string(++videoCount) + ".flv";
    web->write("files/" + file, bytes);
    web->write("youtube/video/" + videoId, "/" + file + "\n");
}

int GetTest::addItem(int domain, const std::string& musicId, int length, int previewTime, int resolution) {
    // EXPECT is used because ASSERT cannot return from a function with a result.
    int id = -1, existed = 0;
    EXPECT_EQ(store::InsertMusic(queryId, domain, resolution, musicId, "title", length, " ", previewTime, id, existed),
              1);
    return id;
}

void GetTest::runPasses(int passes) {
    for (int i = 0; i < passes; ++i)
        thread->runPass();
}

std::string GetTest::sql(const std::string& statement) const {
    return testsupport::databaseRow(host(std::string(kDataFolder) + "\\dba\\Tunescout_0.db"), statement);
}

std::string GetTest::flags(int id) const {
    return sql("SELECT Preview, Full FROM Music WHERE Id = " + std::to_string(id) + ";");
}

std::set<std::string> GetTest::filesUnder(const std::string& deviceFolder) const {
    std::set<std::string> files;
    std::string top = host(deviceFolder);
    // With the error code, a folder that cannot be opened gives an empty set instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(top, ec))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), top).string());
    return files;
}

void GetWorkerProcess::SetUp() {
    GetTest::SetUp();
    // Settings made in the base SetUp live in this process only, so a worker gets its values
    // through the environment, set before it starts.
    setenv("TUNESCOUT_DEVICE_ROOT", device->root().c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_TIME_SCALE", "0", 1);
    setenv("TUNESCOUT_YOUTUBE_URL", web->base().c_str(), 1);
    setenv("TUNESCOUT_GOOGLE_URL", web->base().c_str(), 1);
    setenv("TUNESCOUT_ARCHIVE_URL", web->base().c_str(), 1);
    setenv("TUNESCOUT_OPENVERSE_URL", web->base().c_str(), 1);
    setenv("TUNESCOUT_MUSIC_DIR", "", 1);  // a test that wants the music folder names its own
}

bool GetWorkerProcess::waitFor(const std::string& statement, const std::string& expected, int timeoutMs) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The deadline is checked before each query, so a timeout of 0 returns false without asking.
    while (std::chrono::steady_clock::now() < deadline) {
        if (sql(statement) == expected)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace gettest
