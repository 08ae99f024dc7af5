/*
 * Builds a map of a query's valid items by Id, then fills in their recorded failures. Both reads
 * run under one hold of StoreLock, and the result is nullopt when either fails, so a caller gets
 * no half-filled list.
 */
#include "store/item_copies.h"

#include "store/attempt_row.h"
#include "store/database.h"
#include "store/query_records.h"
#include "store/statement.h"

#include "platform/format.h"

namespace store {
namespace {

constexpr int kItemColumns = 6;

// The query's failure records by item, read in one pass over their table
// (it holds only items that failed); false when it cannot be read.
bool AddFailures(int queryId, std::map<int, ItemCopies>& items) {
    // MusicId and Kind take columns 0 and 1, so the record starts at 2 and 2 + 6 = 8 columns are
    // expected.
    return detail::QueryEveryRow(
        platform::format("SELECT MusicId, Kind, %s FROM RetrievalAttempt WHERE QueryId = %d AND Failures > 0;",
                         detail::kAttemptRecordColumns, queryId),
        {}, 2 + detail::kAttemptRecordColumnCount, [&](Statement& row) {
            // Failures of items outside the map are dropped: ids not asked for, or rows that are
            // not valid.
            auto item = items.find(row.integer(0));
            if (item == items.end())
                return;
            int kind = row.integer(1);
            (kind == kPreview ? item->second.previewFailures : item->second.fullFailures) =
                detail::ReadAttemptRecord(row, 2, queryId, item->first, kind);
        });
}

}  // namespace

std::optional<std::map<int, ItemCopies>> ListItemCopies(int queryId, const std::vector<int>& ids) {
    std::map<int, ItemCopies> items;
    // No ids is a successful, empty answer, given without touching the database.
    if (ids.empty())
        return items;
    std::string idList;
    // Ids 3, 7 and 9 become "3,7,9".
    for (int id : ids)
        idList += (idList.empty() ? "" : ",") + std::to_string(id);
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::string select = platform::format(
        "SELECT Id, Domain, Length, PreviewTime, Preview, Full FROM %s WHERE Id IN (%s) AND Valid = 1 "
        "AND QueryID = %d;",
        musicTable.c_str(), idList.c_str(), queryId);
    bool read = detail::QueryEveryRow(select, {}, kItemColumns, [&](Statement& row) {
        int id = row.integer(0);
        items[id] =
            ItemCopies{id,           row.integer(1), row.integer(2), row.integer(3), row.integer(4), row.integer(5),
                       std::nullopt, std::nullopt};
    });
    if (!read || !AddFailures(queryId, items))
        return std::nullopt;
    return items;
}

}  // namespace store
