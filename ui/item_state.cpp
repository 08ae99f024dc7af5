/*
 * Works out one state for an item from its stored flags and from the files in the data folders.
 * ItemFileNames supplies the paths, ReadItemFileFacts looks at the disk, and ComputeItemState
 * combines both without any file access. ListFolder and FolderWatch let a caller use one folder
 * listing for many items and learn when to renew it; without a listing, ReadItemFileFacts checks
 * each filed copy by itself.
 */
#include "ui/item_state.h"

#include "media/media_name.h"
#include "platform/device_fs.h"
#include "store/query_records.h"
#include "store/storage.h"

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace ui {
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

// A running download goes before recorded failures, so an item being tried again shows as
// Retrieving and not as Failing.
ItemState WantedState(const store::ItemCopies& item, int kind, const std::optional<std::uint64_t>& downloadBytes,
                      const std::optional<store::RetrievalAttempt>& failures) {
    ItemState state;
    state.kind = ItemStateKind::Wanted;
    state.copy = kind;
    if (downloadBytes) {
        state.kind = ItemStateKind::Retrieving;
        std::optional<std::uint64_t> expected = ExpectedCopyBytes(item, kind);
        // An unknown or zero size leaves percent at its default and avoids a division by zero. 500
        // of 1000 bytes give 50; 1000 of 1000 give 100, which is capped to 99.
        if (expected && *expected > 0)
            state.percent =
                static_cast<int>(std::min<std::uint64_t>(*downloadBytes * 100 / *expected, kDonePercentCap));
    } else if (failures && failures->failures > 0) {
        state.kind = ItemStateKind::Failing;
        state.failures = failures->failures;
        state.reason = store::RetrievalFailureText(*failures);
    }
    return state;
}

// The state of one kind of copy; a link only when that copy is neither wanted nor retrieved.
ItemState CopyState(const store::ItemCopies& item, int kind, const ItemFileFacts& files,
                    const std::optional<std::uint64_t>& downloadBytes) {
    bool preview = kind == store::kPreview;
    int flag = preview ? item.preview : item.full;
    if (flag == store::kRetrieved) {
        ItemState state;
        state.kind =
            (preview ? files.previewFiled : files.fullFiled) ? ItemStateKind::Retrieved : ItemStateKind::CopyMissing;
        state.copy = kind;
        return state;
    }
    if (flag == store::kWanted)
        return WantedState(item, kind, downloadBytes, preview ? item.previewFailures : item.fullFailures);
    return {};
}

bool IsRegularFile(const std::string& hostPath, struct stat& st) {
    // st holds usable values only after a true result; the download check reads its size and time.
    return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<std::uint64_t> ExpectedCopyBytes(const store::ItemCopies& item, int kind) {
    if (item.domain != store::kWebFile || item.length <= 0)
        return std::nullopt;
    auto size = static_cast<std::uint64_t>(item.length);
    if (kind != store::kPreview || item.previewTime <= 0)
        return size;
    // The fetch keeps preview-time per cent of a file whose size is as recorded.
    std::uint64_t rate = size / 100;
    // The division comes first and drops the remainder: 1050 bytes at 6 per cent give 10 * 6 = 60.
    // A size below 100 gives 0, and the minimum holds rates above 100 to the whole size.
    return std::min(size, rate * static_cast<std::uint64_t>(item.previewTime));
}

ItemState ComputeItemState(int view, const store::ItemCopies& item, const ItemFileFacts& files) {
    // Both copies share one download name; a download counts for the preview
    // while one is wanted, since the worker takes previews first.
    bool downloadIsPreview = item.preview == store::kWanted;
    // With both copies wanted, the full copy gets no download bytes and shows as Wanted or
    // Failing.
    auto downloadFor = [&](int kind) {
        return (kind == store::kPreview) == downloadIsPreview ? files.downloadBytes : std::nullopt;
    };
    if (view == store::kPreview || view == store::kFull)
        return CopyState(item, view, files, downloadFor(view));
    ItemState preview = CopyState(item, store::kPreview, files, downloadFor(store::kPreview));
    ItemState full = CopyState(item, store::kFull, files, downloadFor(store::kFull));
    // The full copy wins a tie. A Failing preview (4) beats a Wanted full copy (3).
    return Rank(preview.kind) > Rank(full.kind) ? preview : full;
}

// The folder is read once, so an existing object does not notice a later change of it.
ItemFileNames::ItemFileNames() : dataFolder_(platform::hostPath(store::GetDataFolder())) {}

std::string ItemFileNames::copyFolder(int kind) const {
    if (dataFolder_.empty())
        return {};
    return dataFolder_ + "/" + (kind == store::kFull ? media::kFullFolder : media::kPreviewFolder);
}

ItemFiles ItemFileNames::filesOf(int domain, std::string_view musicId, std::string_view fileType) const {
    std::optional<std::string> name =
        domain == store::kYouTube ? std::optional(media::VideoFileName(musicId)) : media::WebFileName(musicId, fileType);
    // The empty paths returned here count as no file in IsRegularFile, and the empty name is never
    // looked up in a listing.
    if (!name || dataFolder_.empty())
        return {};
    return {*name, copyFolder(store::kPreview) + "/" + *name, copyFolder(store::kFull) + "/" + *name,
            dataFolder_ + "/" + *name};
}

ItemFileFacts ReadItemFileFacts(const ItemFiles& files, const store::ItemCopies& item, std::int64_t nowMs,
                                const FolderListing* previewListing, const FolderListing* fullListing) {
    ItemFileFacts facts;
    struct stat st {};
    auto filed = [&](const std::string& path, const FolderListing* listing) {
        return listing ? !files.name.empty() && listing->count(files.name) > 0 : IsRegularFile(path, st);
    };
    if (item.preview == store::kRetrieved)
        facts.previewFiled = filed(files.preview, previewListing);
    if (item.full == store::kRetrieved)
        facts.fullFiled = filed(files.full, fullListing);
    if ((item.preview == store::kWanted || item.full == store::kWanted) && IsRegularFile(files.download, st)) {
        std::int64_t writtenMs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        // nowMs must be milliseconds since the epoch, like the file time. A file not written to
        // for kDownloadStaleMs or longer does not count as a running download.
        if (nowMs - writtenMs < kDownloadStaleMs)
            facts.downloadBytes = static_cast<std::uint64_t>(st.st_size);
    }
    return facts;
}

std::optional<FolderListing> ListFolder(const std::string& hostPath, std::size_t most) {
    if (hostPath.empty())
        return std::nullopt;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(hostPath.c_str()), closedir);
    if (!folder)
        return std::nullopt;
    FolderListing names;
    std::size_t entries = 0;
    while (const dirent* entry = readdir(folder.get())) {
        // With most = 100, the 103rd entry ends the reading; a partial listing would make filed
        // copies look missing.
        if (++entries > most + 2)  // "." and ".." come along
            return std::nullopt;
        // Some file systems do not report entry types; without a listing the caller can still have
        // each file checked by stat.
        if (entry->d_type == DT_UNKNOWN)
            return std::nullopt;
        if (entry->d_type == DT_REG)
            names.emplace(entry->d_name);
    }
    return names;
}

bool FolderWatch::changed(std::int64_t nowMs) {
    struct stat st {};
    std::optional<std::int64_t> modifiedNs;
    if (!path_.empty() && stat(path_.c_str(), &st) == 0)
        modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    bool first = !looked_;
    bool moved = modifiedNs != lastModifiedNs_;
    // A further change within the clock step of the folder's time leaves that time the same, so a
    // recently modified folder keeps counting as changed. A missing folder reports a change on the
    // first look, then stays quiet until it appears.
    bool settling = modifiedNs && nowMs - *modifiedNs / 1000000 < kFolderSettleMs;
    looked_ = true;
    lastModifiedNs_ = modifiedNs;
    return first || moved || settling;
}

}  // namespace ui
