#pragma once
// The one SQLite connection of the process and the statement layer.

#include "platform/format.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace store {

int OpenDatabase();
// Runs a complete statement; the SQLite result code (0 success), or 1 when the
// database cannot be opened. A failure prints "SQL error: %s\n" and closes the connection.
int ExecuteStatement(const std::string& statement);
void CloseDatabase();
// How long a statement waits for another program's lock before it fails. A
// window that must not freeze waits a moment only and tries again later.
constexpr int kDefaultBusyTimeoutMs = 10000;
void SetBusyTimeout(int ms);
int HighestQueryId();
int HighestMusicId();
int CreateDatabase();

// Serialises every store operation of the process; each operation holds it
// from its first lookup to its last column read.
std::recursive_mutex& StoreLock();

// Replaces every single quote with a space: the stored form of a text value.
std::string CleanText(std::string text);

class Statement;

namespace detail {
// Locates the database, opens the connection and gives the table names;
// false when either fails.
bool Tables(std::string& queryTable, std::string& musicTable);
// Compiles a row statement, binds its texts and hands every row that has
// exactly `columns` columns to onRow until it returns false. A failed
// compilation prints "Can't open database: %s\n" and gives false.
bool QueryRows(const std::string& statement, const std::vector<std::string>& texts, int columns,
               const std::function<bool(Statement&)>& onRow);
// Like QueryRows, but true only when the statement ran to its last row: a
// lock that outlasted the wait, or any other failure mid-way, gives false.
bool QueryEveryRow(const std::string& statement, const std::vector<std::string>& texts, int columns,
                   const std::function<void(Statement&)>& onRow);
enum class Table { Query, Music };

// The command pattern: locates and opens the database, formats fmt with the
// table's name first and the arguments after it, and runs it. 1 when it succeeded.
template <typename... Args>
int Command(Table table, const char* fmt, Args... args) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!Tables(queryTable, musicTable))
        return 0;
    const std::string& name = table == Table::Query ? queryTable : musicTable;
    return ExecuteStatement(platform::format(fmt, name.c_str(), args...)) == 0;
}

// The open connection (OpenDatabase must have succeeded).
sqlite3* Connection();
// Runs a command whose '?' parameters take texts, with ExecuteStatement's
// error handling. Returns the SQLite result code, or 1 when the database cannot be opened.
int ExecuteBound(const std::string& statement, const std::vector<std::string>& texts);
}  // namespace detail

}  // namespace store
