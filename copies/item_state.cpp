/*
 * Works out what to show for an item from its store row and from the files on the host.
 * ReadItemFileFacts does the file access first and looks only at files the row's flags make
 * relevant; ComputeItemState then decides from the row and those facts without touching the disk.
 * Each kind of copy gets a state of its own, and a view that is neither Preview nor Full shows the
 * one that ranks higher. Both steps need the same row, since the facts are gathered according to
 * its flags.
 */
#include "copies/item_state.h"

#include "store/query_kinds.h"

#include <algorithm>

#include <sys/stat.h>

namespace copies {
namespace {

constexpr int kDonePercentCap = 99;  // 100 only once the copy is filed

// How much a state asks for attention in the Links view; higher wins.
int Rank(ItemStateKind kind) {
    switch (kind) {
        case ItemStateKind::Retrieving:
            return 5;
        case ItemStateKind::Failing:
            return 4;
        case ItemStateKind::Wanted:
            return 3;
        case ItemStateKind::CopyMissing:
            return 2;
        case ItemStateKind::Retrieved:
            return 1;
        case ItemStateKind::LinkOnly:
            break;
    }
    return 0;
}

// A live download wins over recorded failures, so an item being tried again shows as retrieving
// rather than failing. With neither it is simply wanted.
ItemState WantedState(const store::ItemCopies& item, int kind, const std::optional<std::uint64_t>& downloadBytes,
                      const std::optional<store::RetrievalAttempt>& failures) {
    ItemState state;
    state.kind = ItemStateKind::Wanted;
    state.copy = kind;
    if (downloadBytes) {
        state.kind = ItemStateKind::Retrieving;
        std::optional<std::uint64_t> expected = ExpectedCopyBytes(item, kind);
        // The expected size can be 0 for a tiny file's preview, which would divide by zero;
        // percent then keeps its default, as it does when the size is unknown. Otherwise 512 of
        // 2,048 bytes gives 25, and a complete or oversized download stays at 99.
        if (expected && *expected > 0)
            state.percent =
                static_cast<int>(std::min<std::uint64_t>(*downloadBytes * 100 / *expected, kDonePercentCap));
    } else if (failures && failures->failures > 0) {
        state.kind = ItemStateKind::Failing;
        state.failures = failures->failures;
        state.reason = store::RetrievalFailureReason(*failures);
    }
    return state;
}

// The state of one kind of copy; a link only when that copy is neither wanted nor retrieved.
ItemState CopyState(const store::ItemCopies& item, int kind, const ItemFileFacts& files) {
    bool preview = kind == store::kPreview;
    int flag = preview ? item.preview : item.full;
    // The flag alone does not prove the copy is there: the file may have been removed since, which
    // shows as CopyMissing.
    if (flag == store::kRetrieved) {
        ItemState state;
        state.kind =
            (preview ? files.previewFiled : files.fullFiled) ? ItemStateKind::Retrieved : ItemStateKind::CopyMissing;
        state.copy = kind;
        return state;
    }
    if (flag == store::kWanted)
        return preview ? WantedState(item, kind, files.previewDownloadBytes, item.previewFailures)
                       : WantedState(item, kind, files.fullDownloadBytes, item.fullFailures);
    return {};
}

// The size of a download written to within the stale time; nullopt for none.
std::optional<std::uint64_t> DownloadBytes(const std::string& hostPath, std::int64_t nowMs) {
    struct stat st {};
    if (hostPath.empty() || stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    std::int64_t writtenMs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    // A download file left behind by a stopped fetch would otherwise show as retrieving for good.
    // At exactly kDownloadStaleMs it already counts as stale, and the item falls back to failing
    // or wanted.
    if (nowMs - writtenMs >= kDownloadStaleMs)
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

bool SameReason(const std::optional<store::FailureReason>& a, const std::optional<store::FailureReason>& b) {
    // Two absent reasons are equal; an absent and a present one differ.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->code == b->code && a->first == b->first && a->second == b->second;
}

}  // namespace

bool ItemState::operator==(const ItemState& other) const {
    return kind == other.kind && copy == other.copy && percent == other.percent && failures == other.failures &&
           SameReason(reason, other.reason);
}

std::optional<std::uint64_t> ExpectedCopyBytes(const store::ItemCopies& item, int kind) {
    // A size is expected only for web files with a recorded length, so other items show no
    // percentage while retrieving.
    if (item.domain != store::kWebFile || item.length <= 0)
        return std::nullopt;
    auto size = static_cast<std::uint64_t>(item.length);
    if (kind != store::kPreview || item.previewTime <= 0)
        return size;
    // The fetch keeps preview-time per cent of a file whose size is as recorded.
    std::uint64_t rate = size / 100;
    // Dividing before multiplying rounds down: 1,000,050 bytes give a rate of 10,000, so a preview
    // time of 20 expects 200,000 bytes. A time of 150 would give 1,500,000 and is held to the
    // file's size. Below 100 bytes the rate, and so the result, is 0.
    return std::min(size, rate * static_cast<std::uint64_t>(item.previewTime));
}

ItemState ComputeItemState(int view, const store::ItemCopies& item, const ItemFileFacts& files) {
    if (view == store::kPreview || view == store::kFull)
        return CopyState(item, view, files);
    ItemState preview = CopyState(item, store::kPreview, files);
    ItemState full = CopyState(item, store::kFull, files);
    // The comparison is strict, so on a tie the full copy's state is shown. A failing preview (4)
    // beats a wanted full copy (3), while two retrieved copies show the full one.
    return Rank(preview.kind) > Rank(full.kind) ? preview : full;
}

// A null listing means the folder was not listed, and the file is then checked with its own stat.
// nowMs must count from 1970 like the files' modification times, or the staleness test is
// meaningless.
ItemFileFacts ReadItemFileFacts(const ItemFiles& files, const store::ItemCopies& item, std::int64_t nowMs,
                                const FolderListing* previewListing, const FolderListing* fullListing) {
    ItemFileFacts facts;
    auto filed = [&](const std::string& path, const FolderListing* listing) {
        if (listing)
            return !files.name.empty() && listing->count(files.name) > 0;
        struct stat st {};
        return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    if (item.preview == store::kRetrieved)
        facts.previewFiled = filed(files.preview, previewListing);
    if (item.full == store::kRetrieved)
        facts.fullFiled = filed(files.full, fullListing);
    // Downloads are always checked one by one, since their size and time are needed and a listing
    // holds just names.
    if (item.preview == store::kWanted)
        facts.previewDownloadBytes = DownloadBytes(files.previewDownload, nowMs);
    if (item.full == store::kWanted)
        facts.fullDownloadBytes = DownloadBytes(files.fullDownload, nowMs);
    return facts;
}

}  // namespace copies
