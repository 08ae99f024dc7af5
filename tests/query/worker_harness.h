#pragma once
// Process-level test pieces: the fake web service, the worker, and a look into
// the database the worker writes.

#include "platform/process.h"
#include "fake_web.h"
#include "temp_device.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace querytest {

// Writes a file (host path), creating its folders.
void WriteFile(const std::string& hostPath, const std::string& content);

using FakeWeb = testsupport::FakeWeb;

// A device with a prepared store whose data folder the worker shares.
class WorkerTest {
public:
    static constexpr const char* kDataFolder = "\\Program Files\\Tunescout";

    WorkerTest();
    // Starts TunescoutQuery with the services at youtube, google, archiveUrl
    // and openverseUrl, on args (the data folder when none are given).
    void startWorker(const std::string& youtube, const std::string& google,
                     const std::vector<std::string>& args = {kDataFolder});
    // The archive and Openverse services the worker is given; empty: that search is off.
    std::string archiveUrl;
    std::string openverseUrl;
    platform::Process& worker() { return *worker_; }
    testsupport::TempDevice& device() { return device_; }

    int saveQuery(const std::string& text, int type, int resolution, int maxResults, int previewTime = 6);

    struct QueryState {
        int processed = -1;
        int hits = -1;
    };
    QueryState queryState(int id) const;
    struct Music {
        int domain;
        std::string musicId;
        std::string title;
        int length;
        std::string description;
        int valid;
        int preview;
        int full;
        int previewTime;
    };
    std::vector<Music> music(int queryId) const;
    // The stored items of a query: address -> (title, length).
    std::map<std::string, std::pair<std::string, int>> items(int queryId) const;
    // Waits up to timeoutMs for done() to hold, polling the database.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000) const;
    bool waitProcessed(int id, int timeoutMs = 30000) const;
    // Work files ("out_*" or "header_*") left in the data folder.
    std::vector<std::string> workFilesLeft() const;

private:
    testsupport::TempDevice device_;
    std::optional<platform::Process> worker_;
};

}  // namespace querytest
