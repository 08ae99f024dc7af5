/*
 * Stores, changes and deletes saved searches, and fills the process's shared query list from them.
 * SaveQuery looks the search up first and then either passes the old and new settings to
 * UpdateQuerySettings or inserts a row with Processed 0. A changed setting also puts Processed
 * back to 0, which is how LoadQueryList and LoadQueryListDue come to pick the search up again. Two
 * locks are involved: StoreLock for the database and the list's own lock for the slots, taken in
 * that order.
 */
#include "store/query_records.h"

#include "store/database.h"
#include "store/item_details.h"
#include "store/placed_copies.h"
#include "store/retrieval_attempts.h"
#include "store/source_outcomes.h"
#include "store/statement.h"

#include "platform/format.h"

#include <cstdio>

namespace store {
namespace {

// A format string whose one mark is the table name; FillQueryList appends the clause afterwards
// and reads the columns by position.
const char* kListColumns = "SELECT Id, UserQuery, QueryType, Resolution, MaxResults, PreviewTime, Processed FROM %s";

// Missing is given only after a complete read, so it alone permits adding the search.
enum class Lookup { Found, Missing, Failed };

// Looks for the saved search with these cleaned words and word mode. Failed
// when the database cannot be read now: the search may well be there.
Lookup LookUpQuery(const std::string& cleaned, int queryType, int& id, int& resolution, int& maxResults,
                   int& previewTime) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return Lookup::Failed;
    std::string select = platform::format(
        "SELECT Id, Resolution, MaxResults, PreviewTime FROM %s WHERE UserQuery = ? AND QueryType = %d;",
        queryTable.c_str(), queryType);
    bool found = false;
    // Should several rows match, the first one counts and the others are passed over. The whole
    // result is still read, because the success of that read is what separates Missing from
    // Failed.
    bool read = detail::QueryEveryRow(select, {cleaned}, 4, [&](Statement& row) {
        if (found)
            return;
        id = row.integer(0);
        resolution = row.integer(1);
        maxResults = row.integer(2);
        previewTime = row.integer(3);
        found = true;
    });
    if (!read)
        return Lookup::Failed;
    return found ? Lookup::Found : Lookup::Missing;
}

}  // namespace

// The list is built on the first call, which C++ makes safe between threads. Access to its slots
// still needs list.lock.
QueryList& TheQueryList() {
    static QueryList list;
    return list;
}

// A search is identified by its cleaned words and its word mode, so the same words with another
// queryType make a separate search. The lock is held from the lookup to the insert, so two threads
// cannot both find the search missing and add it twice. id is to be used only when 1 is returned.
int SaveQuery(const std::string& text, int queryType, int resolution, int maxResults, int previewTime, int& id) {
    std::lock_guard lock(StoreLock());
    std::string cleaned = CleanText(text);
    id = -1;
    int oldResolution = 0, oldMaxResults = 0, oldPreviewTime = 0;
    // A search that cannot be looked up is not added: it may be there already.
    switch (LookUpQuery(cleaned, queryType, id, oldResolution, oldMaxResults, oldPreviewTime)) {
        case Lookup::Found:
            // The stored settings go in as the old ones, so saving a search unchanged writes
            // nothing, returns 1 and leaves Processed as it is.
            return UpdateQuerySettings(id, maxResults, oldMaxResults, resolution, oldResolution, previewTime,
                                       oldPreviewTime);
        case Lookup::Failed:
            // The lookup may have written an id before its read failed, so it is reset.
            id = -1;
            return 0;
        case Lookup::Missing:
            break;
    }
    std::string queryTable, musicTable;
    int highest = HighestQueryId();
    // A negative highest Id counts as a failed read; no new number may be derived from it. A
    // highest Id of 41 makes the new one 42.
    if (highest < 0 || !detail::Tables(queryTable, musicTable))
        return 0;
    id = highest + 1;
    std::string insert = platform::format(
        "INSERT INTO %s (Id, UserQuery, QueryType, Resolution, MaxResults, PreviewTime, Hits, Processed) "
        "VALUES (%d, ?, %d, %d, %d, %d, %d, %d);",
        queryTable.c_str(), id, queryType, resolution, maxResults, previewTime, 0, 0);
    return detail::ExecuteBound(insert, {cleaned}) == 0;
}

// Returns 0 for a missing search and for a failed read alike; SaveQuery needs the difference and
// therefore calls LookUpQuery directly.
int FindQuery(const std::string& text, int queryType, int& id, int& resolution, int& maxResults, int& previewTime) {
    return LookUpQuery(CleanText(text), queryType, id, resolution, maxResults, previewTime) == Lookup::Found;
}

// Compares the settings against the old values the caller hands in, not against the row, so the
// caller must have read them from the store.
int UpdateQuerySettings(int id, int maxResults, int oldMaxResults, int resolution, int oldResolution, int previewTime,
                        int oldPreviewTime) {
    std::lock_guard lock(StoreLock());
    bool changed = false;
    bool written = true;
    if (maxResults != oldMaxResults) {
        // The setter stands before "&& written" on purpose: with the operands swapped, one failed
        // write would skip the writes after it.
        written = SetQueryMaxResults(id, maxResults) && written;
        changed = true;
    }
    if (resolution != oldResolution) {
        written = SetQueryResolution(id, resolution) && written;
        // Flags every item of the search as wanted, also those already at 2, which become pending
        // again. Changing to kLinks leaves the flags as they are.
        if (resolution == kPreview || resolution == kFull)
            written = FlagAllMusicOfQuery(id, resolution, 1) && written;
        changed = true;
    }
    if (previewTime != oldPreviewTime) {
        written = SetQueryPreviewTime(id, previewTime) && written;
        changed = true;
    }
    // Comes after the settings, so whoever picks up a processed search because it turned to 0
    // finds the new settings in the row.
    if (changed)
        written = SetQueryProcessed(id, 0) && written;
    return written;
}

int CountQueries() {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return -1;
    int count = -1;
    bool read = detail::QueryEveryRow(platform::format("SELECT COUNT(*) FROM %s;", queryTable.c_str()), {}, 1,
                                      [&](Statement& row) { count = row.integer(0); });
    return read ? count : -1;
}

// This setter and the next two leave Processed alone; a caller that wants the search run again has
// to reset it, as UpdateQuerySettings does.
int SetQueryMaxResults(int id, int value) {
    return detail::Command(detail::Table::Query, "UPDATE %s SET MaxResults = %d WHERE Id = %d;", value, id);
}
int SetQueryResolution(int id, int value) {
    return detail::Command(detail::Table::Query, "UPDATE %s SET Resolution = %d WHERE Id = %d;", value, id);
}
int SetQueryPreviewTime(int id, int value) {
    return detail::Command(detail::Table::Query, "UPDATE %s SET PreviewTime = %d WHERE Id = %d;", value, id);
}
int SetQueryProcessed(int id, int value) {
    return detail::Command(detail::Table::Query, "UPDATE %s SET Processed = %d WHERE Id = %d;", value, id);
}

// If a search ran with maxResults 50 and the user saved 100 meanwhile, the WHERE clause matches no
// row and Processed stays 0. The statement still succeeds then, so 1 does not prove that the row
// was changed.
int SetQueryResult(int id, int processed, int maxResults, int hits, int resolution, int previewTime) {
    return detail::Command(detail::Table::Query,
                           "UPDATE %s SET Processed = %d, MaxResults = %d, Hits = %d WHERE Id = %d "
                           "AND Resolution = %d AND MaxResults = %d AND PreviewTime = %d;",
                           processed, maxResults, hits, id, resolution, maxResults, previewTime);
}

namespace {

// Fills the query list with the rows of kListColumns that the clause where picks.
int FillQueryList(const std::string& where) {
    std::lock_guard lock(StoreLock());
    QueryList& list = TheQueryList();
    {
        // An empty text marks a slot as free, so the list ends up empty if the database cannot be
        // read. The inner block releases this lock before the rows are read, since the row
        // callback locks it again and std::mutex is not recursive.
        std::lock_guard listLock(list.lock);
        for (QueryRecord& slot : list.slots)
            slot.text.clear();
    }
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    // The clause brings its own leading space and closing semicolon. It is appended after
    // formatting, so a percent sign in it would do no harm.
    std::string select = platform::format(kListColumns, queryTable.c_str()) + where;
    int filled = 0;
    detail::QueryRows(select, {}, 7, [&](Statement& row) {
        std::lock_guard listLock(list.lock);
        QueryRecord& slot = list.slots[static_cast<size_t>(filled)];
        slot.id = row.integer(0);
        slot.text = row.text(1).substr(0, kQueryTextLimit);
        slot.queryType = row.integer(2);
        slot.resolution = row.integer(3);
        slot.maxResults = row.integer(4);
        slot.previewTime = row.integer(5);
        // hits and processed start afresh for the worker's run; the stored Processed value only
        // decides owedPassOnly.
        slot.hits = 0;
        slot.processed = 0;
        slot.owedPassOnly = row.integer(6) != 0;
        std::printf("%d. %s\n", slot.id, slot.text.c_str());
        // Stops once the last slot is filled: the 256th row makes filled 256, and the callback is
        // not run for a slot that does not exist.
        return ++filled < kQueryListSize;
    });
    std::fflush(stdout);
    return filled > 0;
}

}  // namespace

int LoadQueryList(int unprocessedOnly) { return FillQueryList(unprocessedOnly ? " WHERE Processed = 0;" : ";"); }

int LoadQueryListDue(std::int64_t nowMs) {
    // Unprocessed first: a search nobody has searched yet waits for no retry.
    return FillQueryList(" WHERE Processed = 0 OR " + PassOwedCondition(nowMs) + " ORDER BY Processed <> 0, Id;");
}

// The result speaks for the query and music rows only; failures to delete from the other tables
// are not reported. The lock covers all the deletions, so no other thread using it sees the search
// half removed.
int DeleteQuery(int id) {
    std::lock_guard lock(StoreLock());
    // The music rows go even when the query row could not be deleted.
    int queryDeleted = detail::Command(detail::Table::Query, "DELETE FROM %s WHERE Id = %d;", id);
    int musicDeleted = detail::Command(detail::Table::Music, "DELETE FROM %s WHERE QueryId = %d;", id);
    DeleteRetrievalFailuresOfQuery(id);
    DeleteSourceOutcomesOfQuery(id);
    DeleteItemDetailsOfQuery(id);
    DeletePlacedCopiesOfQuery(id);
    return queryDeleted && musicDeleted;
}

// Any kind other than kFull sets Preview. There is no condition on Valid, so hidden items are
// flagged too, though NextPendingMusic passes them over.
int FlagAllMusicOfQuery(int queryId, int kind, int value) {
    return detail::Command(detail::Table::Music,
                           kind == kFull ? "UPDATE %s SET Full = %d WHERE QueryId = %d;"
                                         : "UPDATE %s SET Preview = %d WHERE QueryId = %d;",
                           value, queryId);
}

}  // namespace store
