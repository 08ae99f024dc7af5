/*
 * Runs SQL on a database file through a private SQLite connection and flattens each row into one
 * string, or keeps an exclusive transaction open for an object's lifetime. The connection lasts
 * for a single query or as long as the lock object.
 */
#include "database_rows.h"

#include <sqlite3.h>

namespace testsupport {

std::vector<std::string> databaseRows(const std::string& hostPath, const std::string& sql) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    sqlite3_open(hostPath.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* text = sqlite3_column_text(stmt, i);
                // A NULL column comes back as a null pointer, which std::string cannot take. The
                // columns 1, NULL and x give "1|NULL|x".
                row += (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            out.push_back(row);
        }
    } else {
        out.push_back(std::string("error: ") + sqlite3_errmsg(db));
    }
    // Finalizing comes first because sqlite3_close refuses while a statement is outstanding; after
    // a failed prepare stmt is null and this does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

std::string databaseRow(const std::string& hostPath, const std::string& sql) {
    std::vector<std::string> rows = databaseRows(hostPath, sql);
    return rows.empty() ? "" : rows.front();
}

DatabaseLock::DatabaseLock(const std::string& hostPath) {
    // Without SQLITE_OPEN_CREATE a missing file is an error, so held_ stays false and no empty
    // database appears.
    if (sqlite3_open_v2(hostPath.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

DatabaseLock::~DatabaseLock() {
    if (held_)
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

}  // namespace testsupport
