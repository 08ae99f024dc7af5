#pragma once
// What the desktop shows of each item's copies: the Preview and Full flags of
// items of one search and the failures the get worker recorded for
// them, read in one statement, so a list of many items is looked at every
// second without one lookup per item.

#include "store/retrieval_attempts.h"

#include <map>
#include <optional>
#include <vector>

namespace store {

struct ItemCopies {
    int id = 0;
    int domain = 0;
    int length = 0;
    int previewTime = 0;
    int preview = kNotWanted;  // CopyState of the preview copy
    int full = kNotWanted;     // CopyState of the full copy
    // The failures in a row of each kind; nullopt when it has none.
    std::optional<RetrievalAttempt> previewFailures;
    std::optional<RetrievalAttempt> fullFailures;
};

// Those of the items ids that are valid items of the query, by Id (looked up
// by Id, so the size of the table does not matter); nullopt when the database
// cannot be read now.
std::optional<std::map<int, ItemCopies>> ListItemCopies(int queryId, const std::vector<int>& ids);

}  // namespace store
