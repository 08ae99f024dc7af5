#pragma once
// A temporary device with a prepared store, and a fake web service on
// 127.0.0.1 whose fixture folder each test fills.

#include "get/download_thread.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "store/store.h"
#include "fake_web.h"
#include "temp_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

namespace gettest {

namespace fs = std::filesystem;

using FakeWeb = testsupport::FakeWeb;

// Bytes that differ from file to file: a copy can be compared with its source.
inline std::string mediaBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Compares file contents without printing them: sizes and the first difference.
inline testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, first difference at byte " << at;
}

inline std::string readHostFile(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class GetTest : public ::testing::Test {
protected:
    // Where the store puts the database of a worker without a storage card.
    static constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

    void SetUp() override;
    void TearDown() override;

    // Serves bytes as files/<relative>; gives the file's address.
    std::string serveFile(const std::string& relative, const std::string& bytes);
    // Serves a video as files/videos/v<videoCount>.flv, with its watch page
    // (made up by the service) and the redirect to the file.
    void serveVideo(const std::string& videoId, const std::string& bytes);
    // Inserts a valid item of the test's query with Preview wanted (resolution 2) or Full wanted (3).
    int addItem(int domain, const std::string& musicId, int length, int previewTime, int resolution);
    // Runs passes of the download thread: each tries one Preview and one Full copy.
    void runPasses(int passes);
    // "Preview|Full" of an item, read through a separate connection.
    std::string flags(int id) const;
    // The first row of a statement on the database, its columns joined with "|".
    std::string sql(const std::string& statement) const;

    // Host path of a device path; the files under a device folder, relative to it.
    std::string host(const std::string& devicePath) const { return device->host(devicePath); }
    std::set<std::string> filesUnder(const std::string& deviceFolder) const;
    std::string copyOf(const std::string& kindFolder, const std::string& name) const {
        return readHostFile(host(std::string(kDataFolder) + "\\" + kindFolder + "\\" + name));
    }

    std::unique_ptr<testsupport::TempDevice> device;
    std::unique_ptr<FakeWeb> web;
    std::unique_ptr<get::DownloadThread> thread;
    int queryId = 0;
    int videoCount = 0;  // videos served so far
};

// A built program of the project ("get/TunescoutGet").
inline std::string programPath(const std::string& name) { return testsupport::buildDir() + "/" + name; }

// The workers run as they would beside the desktop program: on this test's
// device, pointed at the fake service, without pauses.
class GetWorkerProcess : public GetTest {
protected:
    void SetUp() override;
    std::optional<platform::Process> startWorker(const std::string& name) {
        return platform::Process::start(programPath(name), {kDataFolder});
    }
    // Polls the database until statement gives expected, up to timeoutMs.
    bool waitFor(const std::string& statement, const std::string& expected, int timeoutMs) const;
};

}  // namespace gettest
