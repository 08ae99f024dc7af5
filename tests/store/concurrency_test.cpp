/*
 * Runs two writer processes at once on one database file, waits for both, then checks that the
 * rows of both arrived.
 */
#include "store_fixture.h"

#include "platform/process.h"

#include <cstdlib>

namespace {

TEST_F(StoreTest, TwoProgramsWritingAtOnceLoseNothing) {
    startDevice("", "");
    prepare();
    // The children inherit these variables, so they are set before the first start.
    setenv("TUNESCOUT_DEVICE_ROOT", device->root().c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    const int perWriter = 300;
    std::string writer = testsupport::buildDir() + "/tests/store/store_writer";
    auto a = platform::Process::start(writer, {"a", std::to_string(perWriter)});
    auto b = platform::Process::start(writer, {"b", std::to_string(perWriter)});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->wait(), 0);
    EXPECT_EQ(b->wait(), 0);
    unsetenv("TUNESCOUT_DEVICE_ROOT");
    unsetenv("TUNESCOUT_STORAGE_CARDS");

    // 2 × 300 = 600; a repeated Id or MusicID would lower its distinct count.
    EXPECT_EQ(one("SELECT COUNT(*), COUNT(DISTINCT Id), COUNT(DISTINCT MusicID) FROM Music;"),
              "600|600|600");
    EXPECT_EQ(one("PRAGMA integrity_check;"), "ok");
}

}  // namespace
