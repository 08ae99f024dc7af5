#pragma once
// Saved searches: the "Query" table and the in-memory query list.

#include "store/query_kinds.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace store {

struct QueryRecord {
    std::string text;  // empty: a free slot
    int id = 0;
    int queryType = 0;
    int maxResults = 0;
    int hits = 0;       // query worker only
    int processed = 0;  // query worker only
    int resolution = 0;
    int previewTime = 0;
    // Query worker only: the search was processed before, and only the sources
    // that owe it a pass search it now.
    bool owedPassOnly = false;
};

constexpr int kQueryListSize = 256;
constexpr size_t kQueryTextLimit = 2047;

struct QueryList {
    std::mutex lock;
    std::array<QueryRecord, kQueryListSize> slots;
};

// The process's one query list.
QueryList& TheQueryList();

int SaveQuery(const std::string& text, int queryType, int resolution, int maxResults, int previewTime, int& id);
int FindQuery(const std::string& text, int queryType, int& id, int& resolution, int& maxResults, int& previewTime);
// 1 when every changed setting was written.
int UpdateQuerySettings(int id, int maxResults, int oldMaxResults, int resolution, int oldResolution, int previewTime,
                        int oldPreviewTime);
// The number of saved searches; -1 when the database cannot be read now.
int CountQueries();
int SetQueryMaxResults(int id, int value);
int SetQueryResolution(int id, int value);
int SetQueryPreviewTime(int id, int value);
int SetQueryProcessed(int id, int value);
// The query worker's outcome of a search made with the settings resolution,
// maxResults and previewTime. The row takes it only while it still holds those
// settings: a search the user saved again meanwhile stays unprocessed with its
// new settings and is searched again. 1 when the statement succeeded.
int SetQueryResult(int id, int processed, int maxResults, int hits, int resolution, int previewTime);
int LoadQueryList(int unprocessedOnly);
// The query worker's list: the unprocessed searches first, then the processed
// ones that a source owes a pass whose time has come by nowMs (owedPassOnly).
int LoadQueryListDue(std::int64_t nowMs);
int DeleteQuery(int id);
// kind: kPreview or kFull.
int FlagAllMusicOfQuery(int queryId, int kind, int value);

}  // namespace store
