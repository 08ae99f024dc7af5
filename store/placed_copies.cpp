/*
 * Remembers which retrieved copies were put into the music folder and finds those still to be
 * placed. SelectUnplaced builds the one selection behind both FindUnplacedCopy and
 * ListUnplacedCopies; it leaves out items that have a PlacedCopy row, so RecordPlacedCopy is what
 * takes an item off the list. The readers hold StoreLock and return nullopt for a failed read.
 */
#include "store/placed_copies.h"

#include "store/database.h"
#include "store/statement.h"

#include "platform/format.h"

namespace store {
namespace {

// Its own table, made beside the specified ones and never changing them, so
// an older database gains it at the next start. Keyed by search and item.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS PlacedCopy (QueryId INT, MusicId INT, Folder TEXT, FileName TEXT, Credits TEXT, "
    "PRIMARY KEY (QueryId, MusicId));";

// Has to equal the number of columns SelectUnplaced names and ReadUnplaced reads.
constexpr int kUnplacedColumns = 7;

// The retrieved Full copies of valid items without a record, with their search's words.
std::string SelectUnplaced(const std::string& queryTable, const std::string& musicTable, const std::string& filter) {
    // The filter lands directly behind "m.Valid = 1", so it is either empty or starts with " AND".
    // The join drops items whose search row is gone, as their words could not be read.
    return platform::format(
        "SELECT m.Id, m.QueryID, m.Domain, m.MusicID, m.Title, m.Description, q.UserQuery FROM %s m "
        "JOIN %s q ON q.Id = m.QueryID WHERE m.Full = 2 AND m.Valid = 1%s AND NOT EXISTS "
        "(SELECT 1 FROM PlacedCopy p WHERE p.QueryId = m.QueryID AND p.MusicId = m.Id) ORDER BY m.Id;",
        musicTable.c_str(), queryTable.c_str(), filter.c_str());
}

// Reads by position, in the column order of SelectUnplaced.
UnplacedCopy ReadUnplaced(Statement& row) {
    UnplacedCopy c;
    c.id = row.integer(0);
    c.queryId = row.integer(1);
    c.domain = row.integer(2);
    c.musicId = row.text(3);
    c.title = row.text(4);
    c.description = row.text(5);
    c.words = row.text(6);
    return c;
}

// An empty vector means there is nothing to place, while nullopt means the answer is unknown. Rows
// gathered before a read fails are dropped, so no partial list gets out.
std::optional<std::vector<UnplacedCopy>> Unplaced(const std::string& filter) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::vector<UnplacedCopy> all;
    if (!detail::QueryEveryRow(SelectUnplaced(queryTable, musicTable, filter), {}, kUnplacedColumns,
                               [&](Statement& row) { all.push_back(ReadUnplaced(row)); }))
        return std::nullopt;
    return all;
}

}  // namespace

int CreatePlacedCopyTable() { return ExecuteStatement(kCreateTable) == 0; }

int DeletePlacedCopiesOfQuery(int queryId) {
    return ExecuteStatement(platform::format("DELETE FROM PlacedCopy WHERE QueryId = %d;", queryId)) == 0;
}

// The key is search and item, so recording the same item again replaces its folder, name and
// credits instead of adding a second row.
int RecordPlacedCopy(const PlacedCopy& c) {
    // Names and credits come from strangers' titles: bound, never written into the statement.
    std::string statement = platform::format(
        "INSERT OR REPLACE INTO PlacedCopy (QueryId, MusicId, Folder, FileName, Credits) VALUES (%d, %d, ?, ?, ?);",
        c.queryId, c.id);
    return detail::ExecuteBound(statement, {c.folder, c.fileName, c.credits}) == 0;
}

// The filter holds numbers only, which is why it can be formatted straight into the statement.
std::optional<UnplacedCopy> FindUnplacedCopy(int queryId, int id) {
    std::optional<std::vector<UnplacedCopy>> found =
        Unplaced(platform::format(" AND m.Id = %d AND m.QueryID = %d", id, queryId));
    // The emptiness check also guards front(), which is undefined on an empty vector.
    if (!found || found->empty())
        return std::nullopt;
    return found->front();
}

std::optional<std::vector<UnplacedCopy>> ListUnplacedCopies() { return Unplaced(""); }

std::optional<std::vector<PlacedCopy>> ListPlacedCopiesInFolder(const std::string& folder) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    // Only the success of this call matters here, because the statement names PlacedCopy itself.
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::vector<PlacedCopy> all;
    bool complete = detail::QueryEveryRow(
        "SELECT QueryId, MusicId, Folder, FileName, Credits FROM PlacedCopy WHERE Folder = ? ORDER BY FileName;",
        {folder}, 5, [&](Statement& row) {
            // The columns are selected in the member order of PlacedCopy, which this
            // initialisation relies on.
            all.push_back({row.integer(0), row.integer(1), row.text(2), row.text(3), row.text(4)});
        });
    if (!complete)
        return std::nullopt;
    return all;
}

}  // namespace store
