#pragma once
// Located items: the "Music" table.

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace store {

enum Domain { kYouTube = 0, kWebFile = 1 };
enum CopyState { kNotWanted = 0, kWanted = 1, kRetrieved = 2 };

constexpr size_t kMusicIdLimit = 1039;
// The longest MusicID the workers work with: the get worker fetches nothing
// longer, so the query worker stores no longer address.
constexpr size_t kMusicIdFetchLimit = 1023;
constexpr size_t kMusicTextLimit = 4095;

int InsertMusic(int queryId, int domain, int resolution, const std::string& musicId, const std::string& title,
                int length, const std::string& description, int previewTime, int& id, int& existed);
int FindMusic(int queryId, const std::string& musicId, int domain, int& id);
int CountValidMusic(int queryId);
// The valid items of every search that has any, by query Id, counted in one
// statement; nullopt when the database cannot be read now.
std::optional<std::map<int, int>> CountValidMusicOfEveryQuery();

struct MusicRow {
    int id = 0;
    std::string title;
    int length = 0;
    std::string description;
    std::string musicId;
};
enum class RowAction { Accept, Skip, End };
using MusicRowReceiver = std::function<RowAction(const MusicRow&)>;
// view: 1 links (every valid row), 2 retrieved previews, other values retrieved full copies.
int ListMusicOfQuery(int queryId, int view, const MusicRowReceiver& receiver);

int InvalidateMusic(int queryId, int id);

struct PendingMusic {
    int id = 0;
    int queryId = 0;
    std::string musicId;
    int domain = 0;
    int length = 0;
    int previewTime = 0;
    // Names the file's type where a source's address carries none (the get
    // worker's file name takes it then).
    std::string description;
};
// The wanted, valid record with the smallest Id above bound (previews when
// preview is non-zero, else full copies); 1 when one was found.
int NextPendingMusic(int preview, int bound, PendingMusic& out);
namespace detail {
// The columns a selection of pending items selects, in PendingMusic's order.
inline constexpr const char* kPendingMusicColumns = "Id, QueryID, MusicID, Domain, Length, PreviewTime, Description";
// Runs a selection of the pending-item columns; 1 when it gave a row.
int FirstPendingMusic(const std::string& select, PendingMusic& out);
}  // namespace detail

// kind: 2 preview, else full copy.
int MarkMusicRetrieved(int queryId, int id, int kind);
// Rows of the query, hidden ones included; -1 when they cannot be counted.
int CountMusicOfQuery(int queryId);

}  // namespace store
