/*
 * Keeps the process's single SQLite connection and runs the store's statements on it.
 * GetDatabasePaths gives the file and the table names, and OpenDatabase connects on first need; a
 * failing command closes the connection, so the next operation locates and opens the file afresh.
 * The connection state is shared under StoreLock, which is recursive because operations call one
 * another while holding it. QueryRows and QueryEveryRow do not connect by themselves:
 * detail::Tables must have succeeded first, under the same hold of the lock.
 */
#include "store/database.h"

#include "store/item_details.h"
#include "store/placed_copies.h"
#include "store/retrieval_attempts.h"
#include "store/source_outcomes.h"
#include "store/statement.h"
#include "store/storage.h"

#include "platform/device_fs.h"
#include "platform/format.h"

#include <cstdio>

namespace store {
namespace {

// The process's one connection.
struct ConnectionState {
    sqlite3* db = nullptr;
    bool open = false;
    // Kept apart from the connection, so that a reopen applies the last value set.
    int busyTimeoutMs = kDefaultBusyTimeoutMs;
};

ConnectionState& TheConnection() {
    static ConnectionState c;
    return c;
}

const char* kCreateQueryTable =
    "CREATE TABLE %s (Id INT UNIQUE, UserQuery TEXT, QueryType INT, Resolution INT, MaxResults INT, "
    "PreviewTime INT, Hits INT, Processed INT);";
const char* kCreateMusicTable =
    "CREATE TABLE %s (Id INT UNIQUE, QueryID INT, Domain INT, MusicID TEXT, Title TEXT, Length INT, "
    "Description TEXT, Valid INT, Preview INT, Full INT, PreviewTime INT);";

// Indexes for the lookups; they leave both tables as they are, so databases
// made without them gain them at the next start.
const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS MusicByKey ON %s (QueryID, Domain, MusicID);",
    "CREATE INDEX IF NOT EXISTS MusicValidByQuery ON %s (QueryID, Valid, Id);",
    "CREATE INDEX IF NOT EXISTS MusicPreviewWanted ON %s (Id) WHERE Valid = 1 AND Preview = 1;",
    "CREATE INDEX IF NOT EXISTS MusicFullWanted ON %s (Id) WHERE Valid = 1 AND Full = 1;",
};

int IgnoreRow(void*, int, char**, char**) { return 0; }

// Opens the database file at devicePath. Only the start-up creates a missing
// file: a reopen must not make an empty database where one was removed.
enum class Missing { Create, Fail };
int OpenAt(const std::string& devicePath, sqlite3** db, Missing missing) {
    std::string host = platform::hostPath(devicePath);
    int flags = SQLITE_OPEN_READWRITE | (missing == Missing::Create ? SQLITE_OPEN_CREATE : 0);
    return sqlite3_open_v2(host.empty() ? "" : host.c_str(), db, flags, nullptr);
}

int HighestId(bool music) {
    std::lock_guard lock(StoreLock());
    std::string file, queryTable, musicTable;
    if (!GetDatabasePaths(file, queryTable, musicTable) || !OpenDatabase())
        return -1;
    Statement stmt(detail::Connection(),
                   platform::format("SELECT MAX(Id) as MaxOfId FROM %s;", (music ? musicTable : queryTable).c_str()));
    if (!stmt.ok()) {
        // SQLITE_MISUSE leaves the connection open; other compile failures drop it, so that the
        // next call opens a new one.
        if (stmt.result() != SQLITE_MISUSE)
            CloseDatabase();
        return -1;
    }
    // MAX without GROUP BY yields one row even for an empty table, so -1 comes from a failure, not
    // from emptiness.
    if (stmt.step() == SQLITE_ROW && stmt.columns() == 1)
        return stmt.integer(0);
    return -1;
}

}  // namespace

std::recursive_mutex& StoreLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::string CleanText(std::string text) {
    // The length stays the same: "it's" becomes "it s".
    for (char& c : text)
        if (c == '\'')
            c = ' ';
    return text;
}

int OpenDatabase() {
    std::lock_guard lock(StoreLock());
    ConnectionState& c = TheConnection();
    if (c.open)
        return 1;
    std::string file, queryTable, musicTable;
    if (!GetDatabasePaths(file, queryTable, musicTable))
        return 0;
    int rc = OpenAt(file, &c.db, Missing::Fail);
    if (rc == SQLITE_OK || rc == SQLITE_ERROR) {
        // The three programs write the same file: a busy database is waited for.
        sqlite3_busy_timeout(c.db, c.busyTimeoutMs);
        c.open = true;
        return 1;
    }
    // SQLite usually hands back a handle even when opening fails, and the message belongs to it:
    // read first, then close, then clear.
    std::fprintf(stderr, "Can't open database: %s\n", sqlite3_errmsg(c.db));
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    return 0;
}

int ExecuteStatement(const std::string& statement) {
    std::lock_guard lock(StoreLock());
    if (!OpenDatabase())
        return 1;
    char* message = nullptr;
    int rc = sqlite3_exec(TheConnection().db, statement.c_str(), IgnoreRow, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "SQL error: %s\n", message ? message : sqlite3_errstr(rc));
        CloseDatabase();
    }
    // The message is SQLite's own allocation, apart from the connection, so it outlives
    // CloseDatabase; freeing null does nothing.
    sqlite3_free(message);
    return rc;
}

void CloseDatabase() {
    std::lock_guard lock(StoreLock());
    ConnectionState& c = TheConnection();
    if (c.open || c.db) {
        // A statement may still be live (a listing whose receiver ran a failing
        // command): the connection then goes, with its file, once it is finalized.
        sqlite3_close_v2(c.db);
        c.db = nullptr;
    }
    c.open = false;
}

void SetBusyTimeout(int ms) {
    std::lock_guard lock(StoreLock());
    ConnectionState& c = TheConnection();
    // Stored for the next open as well as applied below, so the setting survives the close that
    // follows a failed command.
    c.busyTimeoutMs = ms;
    if (c.db)
        sqlite3_busy_timeout(c.db, ms);
}

int HighestQueryId() { return HighestId(false); }
int HighestMusicId() { return HighestId(true); }

int CreateDatabase() {
    std::lock_guard lock(StoreLock());
    std::string file, queryTable, musicTable;
    if (!GetDatabasePaths(file, queryTable, musicTable)) {
        // This handle serves to create the file and is closed at once; the statements below run on
        // the shared connection, which is opened without the create flag.
        sqlite3* db = nullptr;
        OpenAt(ChooseNewDatabaseLocation(), &db, Missing::Create);
        sqlite3_close_v2(db);
    }
    // A plain CREATE TABLE fails on a database that already has the table; ExecuteStatement then
    // closes the connection, and the next statement reopens it.
    ExecuteStatement(platform::format(kCreateQueryTable, "Query"));
    ExecuteStatement(platform::format(kCreateMusicTable, "Music"));
    for (const char* index : kIndexes)
        ExecuteStatement(platform::format(index, "Music"));
    CreateRetrievalAttemptTable();
    CreateSourceOutcomeTable();
    CreateItemDetailsTable();
    CreatePlacedCopyTable();
    return 1;
}

namespace detail {

sqlite3* Connection() { return TheConnection().db; }

bool Tables(std::string& queryTable, std::string& musicTable) {
    std::string file;
    return GetDatabasePaths(file, queryTable, musicTable) && OpenDatabase();
}

// A true result says that the statement compiled and its texts were bound; rows with another
// column count are skipped, and any step result but SQLITE_ROW ends the loop.
bool QueryRows(const std::string& statement, const std::vector<std::string>& texts, int columns,
               const std::function<bool(Statement&)>& onRow) {
    std::lock_guard lock(StoreLock());
    Statement stmt(TheConnection().db, statement);
    if (!stmt.ok() || stmt.bindTexts(texts) != SQLITE_OK) {
        std::printf("Can't open database: %s\n", sqlite3_errmsg(TheConnection().db));
        std::fflush(stdout);
        return false;
    }
    while (stmt.step() == SQLITE_ROW) {
        if (stmt.columns() != columns)
            continue;
        if (!onRow(stmt))
            break;
    }
    return true;
}

bool QueryEveryRow(const std::string& statement, const std::vector<std::string>& texts, int columns,
                   const std::function<void(Statement&)>& onRow) {
    std::lock_guard lock(StoreLock());
    Statement stmt(TheConnection().db, statement);
    if (!stmt.ok() || stmt.bindTexts(texts) != SQLITE_OK)
        return false;
    // Declared outside the loop because its last value tells a finished listing, SQLITE_DONE, from
    // one cut short, for instance by SQLITE_BUSY; onRow may already have received rows by then.
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW)
        if (stmt.columns() == columns)
            onRow(stmt);
    return rc == SQLITE_DONE;
}

int ExecuteBound(const std::string& statement, const std::vector<std::string>& texts) {
    std::lock_guard lock(StoreLock());
    if (!OpenDatabase())
        return 1;
    int rc;
    {
        // The inner block ends stmt before CloseDatabase can run, and rc carries the first failure
        // out of it: compile, bind or run.
        Statement stmt(TheConnection().db, statement);
        rc = stmt.result();
        if (stmt.ok()) {
            rc = stmt.bindTexts(texts);
            if (rc == SQLITE_OK) {
                rc = stmt.step();
                // A command without rows finishes in one step with SQLITE_DONE; that and a row
                // both become SQLITE_OK, so callers compare with 0 alone.
                if (rc == SQLITE_DONE || rc == SQLITE_ROW)
                    rc = SQLITE_OK;
            }
        }
    }
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "SQL error: %s\n", sqlite3_errmsg(TheConnection().db));
        CloseDatabase();
    }
    return rc;
}

}  // namespace detail

}  // namespace store
