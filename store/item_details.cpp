/*
 * Stores and reads the licence, creator and other details of items in the ItemDetails table, and
 * turns licence codes into display names. SaveItemDetails writes a row; FindItemDetails and
 * ListItemDetailsOfQuery read it back through ReadDetails, with kColumns as the column list on
 * both sides. The reads call detail::Tables under StoreLock to open the connection, while the
 * writes leave that to ExecuteStatement and ExecuteBound.
 */
#include "store/item_details.h"

#include "store/database.h"
#include "store/statement.h"

#include "platform/format.h"

#include <algorithm>
#include <cctype>

namespace store {
namespace {

// Its own table, made beside the specified ones and never changing them, so
// an older database gains it at the next start. Keyed by search and item.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS ItemDetails (QueryId INT, MusicId INT, Licence TEXT, LicenceVersion TEXT, "
    "LicenceUrl TEXT, Creator TEXT, CreatorUrl TEXT, Title TEXT, LandingUrl TEXT, Album TEXT, Duration INT, "
    "Credit TEXT, PRIMARY KEY (QueryId, MusicId));";

// The order binds the indexes in ReadDetails and the VALUES in SaveItemDetails; kColumnCount must
// follow too, since rows with another number of columns are skipped.
constexpr const char* kColumns =
    "QueryId, MusicId, Licence, LicenceVersion, LicenceUrl, Creator, CreatorUrl, Title, LandingUrl, Album, "
    "Duration, Credit";
constexpr int kColumnCount = 12;

ItemDetails ReadDetails(Statement& row) {
    ItemDetails d;
    d.queryId = row.integer(0);
    d.id = row.integer(1);
    d.licence = row.text(2);
    d.licenceVersion = row.text(3);
    d.licenceUrl = row.text(4);
    d.creator = row.text(5);
    d.creatorUrl = row.text(6);
    d.title = row.text(7);
    d.landingUrl = row.text(8);
    d.album = row.text(9);
    d.durationSeconds = row.integer(10);
    d.credit = row.text(11);
    return d;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower on a negative char is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

std::string LicenceName(const std::string& licence, const std::string& version) {
    std::string code = Lower(licence);
    // Without a code the name is empty even when a version is given.
    if (code.empty())
        return "";
    std::string name;
    if (code == "cc0")
        name = "CC0";
    else if (code == "pdm")
        name = "Public Domain Mark";
    else if (code == "sampling+")
        name = "CC Sampling+";
    else
        name = "CC " + Upper(code);
    // "by-sa" with "4.0" gives "CC BY-SA 4.0", and "cc0" with "1.0" gives "CC0 1.0".
    return version.empty() ? name : name + " " + version;
}

bool IsPublicDomain(const std::string& licence) {
    std::string code = Lower(licence);
    return code == "cc0" || code == "pdm";
}

int CreateItemDetailsTable() { return ExecuteStatement(kCreateTable) == 0; }

int DeleteItemDetailsOfQuery(int queryId) {
    return ExecuteStatement(platform::format("DELETE FROM ItemDetails WHERE QueryId = %d;", queryId)) == 0;
}

// A second save for the same query and item replaces the whole row, by the primary key.
int SaveItemDetails(const ItemDetails& d) {
    // Texts from strangers are bound, never written into the statement.
    std::string statement = platform::format(
        "INSERT OR REPLACE INTO ItemDetails (%s) VALUES (%d, %d, ?, ?, ?, ?, ?, ?, ?, ?, %d, ?);", kColumns,
        d.queryId, d.id, d.durationSeconds);
    // Nine texts fill the nine '?' in column order, credit last because the duration stands before
    // it.
    return detail::ExecuteBound(statement, {d.licence, d.licenceVersion, d.licenceUrl, d.creator, d.creatorUrl,
                                            d.title, d.landingUrl, d.album, d.credit}) == 0;
}

std::optional<ItemDetails> FindItemDetails(int queryId, int id) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    // Stays nullopt both when there is no such row and when the read fails.
    std::optional<ItemDetails> found;
    detail::QueryRows(platform::format("SELECT %s FROM ItemDetails WHERE QueryId = %d AND MusicId = %d;", kColumns,
                                       queryId, id),
                      {}, kColumnCount, [&](Statement& row) {
                          found = ReadDetails(row);
                          // The primary key allows one row at most, so the first one ends the
                          // read.
                          return false;
                      });
    return found;
}

std::optional<std::vector<ItemDetails>> ListItemDetailsOfQuery(int queryId) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::vector<ItemDetails> all;
    bool complete = detail::QueryEveryRow(
        platform::format("SELECT %s FROM ItemDetails WHERE QueryId = %d ORDER BY MusicId;", kColumns, queryId), {},
        kColumnCount, [&](Statement& row) { all.push_back(ReadDetails(row)); });
    // An incomplete read is discarded, so an empty vector means a query without details, not a
    // failure.
    if (!complete)
        return std::nullopt;
    return all;
}

}  // namespace store
