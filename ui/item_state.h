#pragma once
// The state of one located item as the results list shows it: whether a copy
// is wanted, on its way, on the device, gone or failing. Worked out from the
// item's flags, the get worker's record of failures and the files on the
// device. No Qt in here: the files are named by the media naming rule the
// get worker files them by.

#include "store/item_copies.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ui {

enum class ItemStateKind { LinkOnly, Wanted, Retrieving, Retrieved, CopyMissing, Failing };

struct ItemState {
    ItemStateKind kind = ItemStateKind::LinkOnly;
    int copy = 0;        // the copy it speaks of: store::kPreview or store::kFull; 0 for a link only
    int percent = -1;    // Retrieving: per cent done, -1 when the size to come is unknown
    int failures = 0;    // Failing: failures in a row
    std::string reason;  // Failing: the last failure in words

    bool operator==(const ItemState&) const = default;
};

// What the device's files say of one item.
struct ItemFileFacts {
    bool previewFiled = false;  // its copy lies in the Preview folder
    bool fullFiled = false;     // its copy lies in the Full folder
    // A download of it is being written now: the bytes so far.
    std::optional<std::uint64_t> downloadBytes;
};

// The bytes a finished copy of kind will hold, as the get worker cuts it: a
// web file's recorded size, or the preview's share of it. nullopt when it
// cannot be told beforehand (a video, or a file of unknown size).
std::optional<std::uint64_t> ExpectedCopyBytes(const store::ItemCopies& item, int kind);

// The state shown for the item in a view. In the Preview and Full views it
// speaks of that view's copy; in the Links view of the copy that asks most
// for attention (retrieving, failing, wanted, missing, retrieved in that
// order; the full copy before the preview at equal rank), a link only when
// neither copy is wanted or retrieved.
ItemState ComputeItemState(int view, const store::ItemCopies& item, const ItemFileFacts& files);

// Where one item's files lie on the host; empty when it has no such file name.
struct ItemFiles {
    std::string name;      // the file name all three share
    std::string preview;   // in the Preview folder
    std::string full;      // in the Full folder
    std::string download;  // in the data folder, where the get worker writes it before filing it
};

// The data folder mapped to the host once, so that many items can be named.
class ItemFileNames {
public:
    ItemFileNames();
    // Host paths of the data folder and of a kind's copy folder; empty when it maps to none.
    const std::string& dataFolder() const { return dataFolder_; }
    std::string copyFolder(int kind) const;
    // The get worker's name for the item's copies: a video's by its id, a web
    // file's by the digest of its address and its type.
    ItemFiles filesOf(int domain, std::string_view musicId, std::string_view fileType) const;

private:
    std::string dataFolder_;  // host path; empty when the data folder maps to none
};

// A download file not written to for this long is left over from a transfer
// that ended, not one being written.
constexpr std::int64_t kDownloadStaleMs = 120 * 1000;

// The regular files of a copy folder by name, read once for many items.
using FolderListing = std::unordered_set<std::string>;

// Looks at the files the item's flags make worth looking at: a filed copy
// only where its flag says retrieved, the download only while a copy is
// wanted. A copy folder's listing, where one is given, answers for its files.
ItemFileFacts ReadItemFileFacts(const ItemFiles& files, const store::ItemCopies& item, std::int64_t nowMs,
                                const FolderListing* previewListing = nullptr,
                                const FolderListing* fullListing = nullptr);

// The regular files of a folder when it holds at most `most` entries, read in
// one pass (cheaper than a look at each of many files); nullopt when it holds
// more, cannot be read, or cannot tell a file's type from its entry.
std::optional<FolderListing> ListFolder(const std::string& hostPath, std::size_t most);

// Tells whether a folder's entries may have changed since the last look, so
// that the files in it need not be looked at one by one every second: its
// modification time moved, or lies so close to now that a later change within
// the same tick of a coarse clock could hide behind it.
class FolderWatch {
public:
    explicit FolderWatch(std::string hostPath) : path_(std::move(hostPath)) {}
    // True on the first look, and whenever a file may have been added, removed
    // or renamed in the folder since the last look.
    bool changed(std::int64_t nowMs);

private:
    std::string path_;
    std::optional<std::int64_t> lastModifiedNs_;  // nullopt until the first look, or while there is no folder
    bool looked_ = false;
};

// A folder whose modification time lies less than this before now counts as changing.
constexpr std::int64_t kFolderSettleMs = 2000;

}  // namespace ui
