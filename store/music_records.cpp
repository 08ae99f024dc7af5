/*
 * Keeps the rows of found items: adds them, looks them up, counts and lists them, and moves their
 * Preview and Full states along. A row starts with these columns at 0 or 1; NextPendingMusic hands
 * out valid rows at 1, and MarkMusicRetrieved sets 2, which takes the row out of that selection
 * and into the matching view of ListMusicOfQuery. Hiding an item only clears Valid, so its row
 * stays findable. The functions here that run their own selections hold StoreLock while they do,
 * and some call each other with it held, so that lock has to be recursive.
 */
#include "store/music_records.h"

#include "store/database.h"
#include "store/statement.h"

#include "platform/format.h"

namespace store {
// Returns 1 both for a new row and for one that was there already; existed tells the two apart,
// and id names the row in either case. An empty musicId returns 0 before id and existed are
// touched.
int InsertMusic(int queryId, int domain, int resolution, const std::string& musicId, const std::string& title,
                int length, const std::string& description, int previewTime, int& id, int& existed) {
    if (musicId.empty())
        return 0;
    std::lock_guard lock(StoreLock());
    // Longer texts than the records hold are cut to their limits.
    std::string key = CleanText(musicId.substr(0, kMusicIdLimit));
    // Title and description are cut before they are cleaned, as the key is. The limits count
    // bytes, not characters.
    std::string cleanTitle = CleanText(title.substr(0, kMusicTextLimit));
    std::string cleanDescription = CleanText(description.substr(0, kMusicTextLimit));
    id = -1;
    // The lookup uses the cut and cleaned key, the form the row is stored in, so an overlong
    // musicId offered twice still meets its first row. Hidden rows match too: an item the user
    // removed is reported as existing and does not come back.
    if (FindMusic(queryId, key, domain, id)) {
        existed = 1;
        return 1;
    }
    existed = 0;
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    // The lock taken above is still held, so no other thread of this process can take the same
    // number between this read and the insert.
    id = HighestMusicId() + 1;
    // The resolution decides what is wanted: 2 stores Preview 1 and Full 0, 3 stores Preview 0 and
    // Full 1, and other values store 0 in both. The three texts are bound to the question marks in
    // the order key, title, description.
    std::string insert = platform::format(
        "INSERT INTO %s (Id, QueryID, Domain, MusicID, Title, Length, Description, Valid, Preview, Full, "
        "PreviewTime) VALUES (%d, %d, %d, ?, ?, %d, ?, %d, %d, %d, %d);",
        musicTable.c_str(), id, queryId, domain, length, 1, resolution == 2 ? 1 : 0, resolution == 3 ? 1 : 0,
        previewTime);
    return detail::ExecuteBound(insert, {key, cleanTitle, cleanDescription}) == 0;
}

// Matches on query, domain and musicId together, so the same address found by two searches has two
// rows. id is written only when a row is found.
int FindMusic(int queryId, const std::string& musicId, int domain, int& id) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    std::string select = platform::format("SELECT Id FROM %s WHERE MusicID = ? AND Domain = %d AND QueryID = %d;",
                                          musicTable.c_str(), domain, queryId);
    bool found = false;
    detail::QueryRows(select, {CleanText(musicId)}, 1, [&](Statement& row) {
        id = row.integer(0);
        found = true;
        // Returning false ends the reading after the first row.
        return false;
    });
    return found;
}

// Gives 0 also when the tables cannot be reached, so 0 is no proof that the search has no items.
int CountValidMusic(int queryId) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    // The database counts the rows of the count-valid statement itself.
    int count = 0;
    detail::QueryRows(platform::format("SELECT COUNT(*) FROM (SELECT Id FROM %s WHERE Valid = 1 AND QueryID = %d);",
                                       musicTable.c_str(), queryId),
                      {}, 1, [&](Statement& row) {
                          count = row.integer(0);
                          return false;
                      });
    return count;
}

std::optional<std::map<int, int>> CountValidMusicOfEveryQuery() {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::map<int, int> counts;
    // A search without valid rows forms no group and so is absent from the map; callers have to
    // read a missing key as 0.
    bool read = detail::QueryEveryRow(
        platform::format("SELECT QueryID, COUNT(*) FROM %s WHERE Valid = 1 GROUP BY QueryID;", musicTable.c_str()), {},
        2, [&](Statement& row) { counts[row.integer(0)] = row.integer(1); });
    if (!read)
        return std::nullopt;
    return counts;
}

// Returns 1 when the receiver accepted at least one row, even if it ended the listing later. The
// receiver runs with the store lock held, so a slow one holds up other threads that need the
// store. The statement sets no order for the rows.
int ListMusicOfQuery(int queryId, int view, const MusicRowReceiver& receiver) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    const char* condition = view == 1 ? "" : view == 2 ? "AND Preview = 2" : "AND Full = 2";
    std::string select =
        platform::format("SELECT Id, Title, Length, Description, MusicID FROM %s WHERE Valid = 1 AND QueryID = %d %s;",
                         musicTable.c_str(), queryId, condition);
    bool accepted = false;
    detail::QueryRows(select, {}, 5, [&](Statement& row) {
        MusicRow music{row.integer(0), row.text(1), row.integer(2), row.text(3), row.text(4)};
        RowAction action = receiver(music);
        if (action == RowAction::Accept)
            accepted = true;
        // Accept and Skip both go on to the next row; only End stops.
        return action != RowAction::End;
    });
    return accepted;
}

// The row is kept with Valid = 0, which is what lets FindMusic recognise the item when a later
// search pass offers it again.
int InvalidateMusic(int queryId, int id) {
    return detail::Command(detail::Table::Music, "UPDATE %s SET Valid = 0 WHERE QueryId = %d AND Id = %d;", queryId,
                           id);
}

// A caller walks the pending items by passing the last Id it got as the next bound: with Ids 4 and
// 9 pending, bound 0 gives 4, bound 4 gives 9 and bound 9 returns 0.
int NextPendingMusic(int preview, int bound, PendingMusic& out) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    // The ordering makes "the smallest pending Id above the bound" explicit.
    std::string select = platform::format(
        "SELECT %s FROM %s WHERE Id > %d AND Valid = 1 AND %s ORDER BY Id LIMIT 1;", detail::kPendingMusicColumns,
        musicTable.c_str(), bound, preview ? "Preview = 1" : "Full = 1");
    return detail::FirstPendingMusic(select, out);
}

namespace detail {

// Takes no lock itself, so its callers hold StoreLock. out is left as it was when no row comes.
int FirstPendingMusic(const std::string& select, PendingMusic& out) {
    bool found = false;
    QueryRows(select, {}, 7, [&](Statement& row) {
        // Filled by position: the column order in kPendingMusicColumns, the indexes here and the
        // member order of PendingMusic must change together.
        out = PendingMusic{row.integer(0), row.integer(1), row.text(2), row.integer(3),
                           row.integer(4), row.integer(5), row.text(6)};
        found = true;
        return false;
    });
    return found;
}

}  // namespace detail

// The arguments go in as id, then queryId, the reverse of InvalidateMusic. FULL and Full are the
// same column, since SQLite ignores case in column names.
int MarkMusicRetrieved(int queryId, int id, int kind) {
    return detail::Command(detail::Table::Music,
                           kind == 2 ? "UPDATE %s SET Preview = 2 WHERE Id = %d AND QueryID = %d;"
                                     : "UPDATE %s SET FULL = 2 WHERE Id = %d AND QueryID = %d;",
                           id, queryId);
}

int CountMusicOfQuery(int queryId) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return -1;
    // Steps the statement directly instead of going through QueryRows, so that a failure can be
    // returned as -1 and not pass for an empty search.
    Statement stmt(detail::Connection(),
                   platform::format("SELECT COUNT(*) FROM %s WHERE QueryId = %d;", musicTable.c_str(), queryId));
    if (!stmt.ok()) {
        if (stmt.result() != SQLITE_MISUSE)
            CloseDatabase();
        return -1;
    }
    // A step that fails (the lock still held after the wait, an I/O error) is no count of 0.
    return stmt.step() == SQLITE_ROW ? stmt.integer(0) : -1;
}

}  // namespace store
