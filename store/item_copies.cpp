#include "store/item_copies.h"

#include "store/database.h"
#include "store/query_records.h"
#include "store/statement.h"

#include "platform/format.h"

namespace store {
namespace {

constexpr int kItemColumns = 6;
constexpr int kAttemptColumns = 6;


// One kind's attempt columns from column first on; nullopt when the join found no failure.
std::optional<RetrievalAttempt> AttemptAt(Statement& row, int first, int queryId, int id, int kind) {
    if (row.integer(first) <= 0)
        return std::nullopt;
    return RetrievalAttempt{queryId,
                            id,
                            kind,
                            row.integer(first),
                            static_cast<RetrievalOutcome>(row.integer(first + 1)),
                            row.integer(first + 2),
                            static_cast<std::uint32_t>(row.integer64(first + 3)),
                            row.integer(first + 4),
                            row.integer64(first + 5)};
}

std::string AttemptColumns(const char* table) {
    std::string columns;
    for (std::string_view field : {"Failures", "Outcome", "ResultCode", "PlatformError", "HttpStatus", "LastTried"})
        columns += platform::format(", IFNULL(%s.%s, 0)", table, std::string(field).c_str());
    return columns;
}

}  // namespace

std::optional<std::map<int, ItemCopies>> ListItemCopies(int queryId, const std::vector<int>& ids) {
    std::map<int, ItemCopies> items;
    if (ids.empty())
        return items;
    std::string idList;
    for (int id : ids)
        idList += (idList.empty() ? "" : ",") + std::to_string(id);
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::string select = platform::format(
        "SELECT m.Id, m.Domain, m.Length, m.PreviewTime, m.Preview, m.Full%s%s FROM %s AS m "
        "LEFT JOIN RetrievalAttempt AS p ON p.MusicId = m.Id AND p.QueryId = m.QueryID AND p.Kind = %d "
        "LEFT JOIN RetrievalAttempt AS f ON f.MusicId = m.Id AND f.QueryId = m.QueryID AND f.Kind = %d "
        "WHERE m.Id IN (%s) AND m.Valid = 1 AND m.QueryID = %d;",
        AttemptColumns("p").c_str(), AttemptColumns("f").c_str(), musicTable.c_str(), kPreview, kFull,
        idList.c_str(), queryId);
    bool read = detail::QueryEveryRow(select, {}, kItemColumns + 2 * kAttemptColumns, [&](Statement& row) {
        int id = row.integer(0);
        items[id] = ItemCopies{id,
                               row.integer(1),
                               row.integer(2),
                               row.integer(3),
                               row.integer(4),
                               row.integer(5),
                               AttemptAt(row, kItemColumns, queryId, id, kPreview),
                               AttemptAt(row, kItemColumns + kAttemptColumns, queryId, id, kFull)};
    });
    if (!read)
        return std::nullopt;
    return items;
}

}  // namespace store
