#pragma once
// What another program sees in a database file: a statement run on a
// connection of its own.

#include <string>
#include <vector>

struct sqlite3;

namespace testsupport {

// Every row the statement gives on the database file at hostPath, each as its
// columns joined by "|" (NULL as "NULL"). A statement that cannot be prepared
// gives the one row "error: <message>".
std::vector<std::string> databaseRows(const std::string& hostPath, const std::string& sql);
// The first of those rows, or "" when there is none.
std::string databaseRow(const std::string& hostPath, const std::string& sql);

// Another program's exclusive lock on the database file at hostPath, held
// from construction until destruction: nobody else reads or writes meanwhile.
class DatabaseLock {
public:
    explicit DatabaseLock(const std::string& hostPath);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    // False when the lock could not be taken.
    bool held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace testsupport
