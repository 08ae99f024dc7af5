/*
 * Gives each worker test a store on a temporary device, a running TunescoutQuery process and a
 * view of what that process writes. The constructor prepares the store, the test saves queries and
 * sets the service addresses, and startWorker hands these to the process through the environment.
 * From then on the database file is what both sides share: the readers open it anew for each look,
 * and the wait functions poll them until a condition holds or time runs out.
 */
#include "worker_harness.h"

#include "http/fetch.h"
#include "platform/device_fs.h"
#include "store/store.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <thread>

namespace querytest {

void WriteFile(const std::string& hostPath, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    // An existing file is replaced, and binary mode keeps line ends and zero bytes as given.
    std::ofstream(hostPath, std::ios::binary) << content;
}

// The member device_ is already constructed when this body runs, so the store is prepared on the
// temporary device. The reset comes first so that storage state from an earlier test in the same
// process is not carried over.
WorkerTest::WorkerTest() {
    store::ResetStorageState();
    store::PrepareStore(1);
}

void WorkerTest::startWorker(const std::string& youtube, const std::string& google,
                             const std::vector<std::string>& args) {
    // The child gets its environment when it starts, so the settings have to be made before that,
    // and archiveUrl and openverseUrl have to be filled in before this call. The values stay set
    // in the test process; each call overwrites all seven.
    setenv("TUNESCOUT_DEVICE_ROOT", device_.root().c_str(), 1);
    setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
    setenv("TUNESCOUT_TIME_SCALE", "0", 1);
    setenv("TUNESCOUT_YOUTUBE_URL", youtube.c_str(), 1);
    setenv("TUNESCOUT_GOOGLE_URL", google.c_str(), 1);
    setenv("TUNESCOUT_ARCHIVE_URL", archiveUrl.c_str(), 1);
    setenv("TUNESCOUT_OPENVERSE_URL", openverseUrl.c_str(), 1);
    worker_ = platform::Process::start(testsupport::buildDir() + "/query/TunescoutQuery", args);
    // worker() dereferences the process without a check, so the test program stops here if there
    // is none.
    if (!worker_)
        std::abort();
}

int WorkerTest::saveQuery(const std::string& text, int type, int resolution, int maxResults, int previewTime) {
    // The id stays -1 if SaveQuery sets none.
    int id = -1;
    store::SaveQuery(text, type, resolution, maxResults, previewTime, id);
    return id;
}

namespace {

// Runs a read-only statement on the store's database file; each row to onRow.
void ReadRows(const std::string& sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    std::string file, queryTable, musicTable;
    if (!store::GetDatabasePaths(file, queryTable, musicTable))
        return;
    // A connection of its own, read-only, sees what is committed to the file and cannot disturb
    // the worker's writing.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(platform::hostPath(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The worker may hold the lock at this moment, so wait up to five seconds for it instead
        // of failing at once.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                onRow(statement);
        sqlite3_finalize(statement);
    }
    // SQLite may hand out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // SQLite returns null for a NULL column, from which no string can be built. The text is copied
    // because the pointer does not outlive the next step.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

WorkerTest::QueryState WorkerTest::queryState(int id) const {
    // Both fields stay -1 when the row is missing or the file can't be read, so a waiting caller
    // simply polls again.
    QueryState state;
    ReadRows("SELECT Processed, Hits FROM Query WHERE Id = " + std::to_string(id), [&](sqlite3_stmt* row) {
        state.processed = sqlite3_column_int(row, 0);
        state.hits = sqlite3_column_int(row, 1);
    });
    return state;
}

std::map<std::string, std::pair<std::string, int>> WorkerTest::items(int queryId) const {
    std::map<std::string, std::pair<std::string, int>> found;
    for (const Music& m : music(queryId))
        found[m.musicId] = {m.title, m.length};
    return found;
}

std::vector<WorkerTest::Music> WorkerTest::music(int queryId) const {
    std::vector<Music> rows;
    // Tests look at rows by position, so they depend on the order by Id.
    ReadRows("SELECT Domain, MusicID, Title, Length, Description, Valid, Preview, Full, PreviewTime FROM Music "
             "WHERE QueryID = " + std::to_string(queryId) + " ORDER BY Id",
             [&](sqlite3_stmt* row) {
                 rows.push_back({sqlite3_column_int(row, 0), Text(row, 1), Text(row, 2), sqlite3_column_int(row, 3),
                                 Text(row, 4), sqlite3_column_int(row, 5), sqlite3_column_int(row, 6),
                                 sqlite3_column_int(row, 7), sqlite3_column_int(row, 8)});
             });
    return rows;
}

bool WorkerTest::waitFor(const std::function<bool()>& done, int timeoutMs) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the deadline catches a condition that came true during the final sleep,
    // and makes sure that done() is called at least once even with a timeout of 0.
    return done();
}

bool WorkerTest::waitProcessed(int id, int timeoutMs) const {
    return waitFor([&] { return queryState(id).processed == 1; }, timeoutMs);
}

std::vector<std::string> WorkerTest::workFilesLeft() const {
    std::vector<std::string> left;
    std::error_code ec;
    // With the error code given, a data folder that does not exist yields an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(platform::hostPath(kDataFolder), ec)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("out_") || name.starts_with("header_"))
            left.push_back(name);
    }
    return left;
}

}  // namespace querytest
