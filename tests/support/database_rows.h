#pragma once
// What another program sees in a database file: a statement run on a
// connection of its own.

#include <string>
#include <vector>

namespace testsupport {

// Every row the statement gives on the database file at hostPath, each as its
// columns joined by "|" (NULL as "NULL"). A statement that cannot be prepared
// gives the one row "error: <message>".
std::vector<std::string> databaseRows(const std::string& hostPath, const std::string& sql);
// The first of those rows, or "" when there is none.
std::string databaseRow(const std::string& hostPath, const std::string& sql);

}  // namespace testsupport
