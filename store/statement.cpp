/*
 * Compiles, binds and reads one SQLite statement; a compile error is kept as a code, not thrown,
 * so callers check ok() first.
 */
#include "store/statement.h"

namespace store {

Statement::Statement(sqlite3* db, const std::string& text) {
    result_ = sqlite3_prepare_v2(db, text.c_str(), -1, &stmt_, nullptr);
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

int Statement::bindTexts(const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        // SQLite numbers parameters from 1, hence i + 1.
        int rc = sqlite3_bind_text(stmt_, static_cast<int>(i + 1), texts[i].c_str(), static_cast<int>(texts[i].size()),
                                   SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

std::string Statement::text(int column) {
    // A NULL column gives a null pointer, returned as an empty string.
    const unsigned char* t = sqlite3_column_text(stmt_, column);
    return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
}

}  // namespace store
