#pragma once
// The state of one located item as the results list shows it: whether a copy
// is wanted, on its way, on the device, gone or failing. Worked out from the
// item's flags, the get worker's record of failures and the files on the
// device.

#include "copies/copy_files.h"

#include "store/item_copies.h"
#include "store/retrieval_attempts.h"

#include <cstdint>
#include <optional>

namespace copies {

enum class ItemStateKind { LinkOnly, Wanted, Retrieving, Retrieved, CopyMissing, Failing };

struct ItemState {
    ItemStateKind kind = ItemStateKind::LinkOnly;
    int copy = 0;       // the copy it speaks of: store::kPreview or store::kFull; 0 for a link only
    int percent = -1;   // Retrieving: per cent done, -1 when the size to come is unknown
    int failures = 0;   // Failing: failures in a row
    std::optional<store::FailureReason> reason;  // Failing: why the last try failed

    bool operator==(const ItemState& other) const;
};

// What the device's files say of one item.
struct ItemFileFacts {
    bool previewFiled = false;  // its copy lies in the Preview folder
    bool fullFiled = false;     // its copy lies in the Full folder
    // A download of that copy is being written now: the bytes so far.
    std::optional<std::uint64_t> previewDownloadBytes;
    std::optional<std::uint64_t> fullDownloadBytes;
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

// A download file not written to for this long is left over from a transfer
// that ended, not one being written.
constexpr std::int64_t kDownloadStaleMs = 120 * 1000;

// Looks at the files the item's flags make worth looking at: a filed copy
// only where its flag says retrieved, a copy's download only while that copy
// is wanted. A copy folder's listing, where one is given, answers for its files.
ItemFileFacts ReadItemFileFacts(const ItemFiles& files, const store::ItemCopies& item, std::int64_t nowMs,
                                const FolderListing* previewListing = nullptr,
                                const FolderListing* fullListing = nullptr);

}  // namespace copies
