#pragma once
// RAII for a compiled SQLite statement.

#include <sqlite3.h>
#include <string>
#include <vector>

namespace store {

class Statement {
public:
    // Compiles text on db; ok() tells whether it worked, result() the code.
    Statement(sqlite3* db, const std::string& text);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr && result_ == SQLITE_OK; }
    int result() const { return result_; }
    // Binds texts to the '?' parameters in order (as transient copies).
    int bindTexts(const std::vector<std::string>& texts);
    // sqlite3_step; SQLITE_ROW while rows come.
    int step() { return sqlite3_step(stmt_); }
    int columns() { return sqlite3_data_count(stmt_); }
    int integer(int column) { return sqlite3_column_int(stmt_, column); }
    long long integer64(int column) { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column);

private:
    sqlite3_stmt* stmt_ = nullptr;
    int result_ = SQLITE_OK;
};

}  // namespace store
