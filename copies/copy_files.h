#pragma once
// Where an item's copies lie: the names the get worker files them under, the
// download files it writes before filing them, and the looks at folders that
// tell whether any of those files may have changed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace copies {

// The name an item's copies are filed under: a video's by its id, a web
// file's by the digest of its address and its type. nullopt when the item's
// address cannot name a file (an extension holding a path separator, and no
// file type).
std::optional<std::string> CopyName(int domain, std::string_view musicId, std::string_view fileType);

// Where one item's files lie on the host; empty when it has no such file name.
struct ItemFiles {
    std::string name;             // the name its copies are filed under
    std::string preview;          // in the Preview folder
    std::string full;             // in the Full folder
    std::string previewDownload;  // in the data folder, while the get worker writes the preview
    std::string fullDownload;     // in the data folder, while the get worker writes the full copy
};

// The data folder mapped to the host once, so that many items can be named.
class ItemFileNames {
public:
    ItemFileNames();
    // Host paths of the data folder and of a kind's copy folder; empty when it maps to none.
    const std::string& dataFolder() const { return dataFolder_; }
    std::string copyFolder(int kind) const;
    ItemFiles filesOf(int domain, std::string_view musicId, std::string_view fileType) const;

private:
    std::string dataFolder_;
};

// Where an item's copy lies.
struct MediaFile {
    std::string devicePath;
    std::string hostPath;  // empty when the device path maps to no host path
    bool exists = false;   // a regular file is there
};

// The folder of one kind of copy (the preview folder for store::kPreview, the
// full one otherwise) below the data folder, mapped to the host once so that
// many items can be looked up.
class MediaFolder {
public:
    explicit MediaFolder(int kind);
    // The copy as playback finds it without knowing the item's domain: under
    // the video name when that file exists, else under the web file name
    // (with the row's file type), whether it exists or not. nullopt when the
    // item's address cannot name a file.
    std::optional<MediaFile> locate(std::string_view musicId, std::string_view fileType) const;

private:
    bool isFile(const std::string& name) const;

    std::string deviceFolder_;
    std::string hostFolder_;
};

// The regular files of a copy folder by name, read once for many items.
using FolderListing = std::unordered_set<std::string>;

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

// Milliseconds since 1970, the clock the files' times are read against.
std::int64_t NowMs();

}  // namespace copies
