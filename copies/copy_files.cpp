/*
 * Turns an item's domain, id and file type into the file name its copies share, and that name into
 * paths below the data folder. Both ItemFileNames, which is told the domain, and MediaFolder,
 * which tries the video name and then the web one, take names from CopyName and so agree on where
 * a copy lies. Each maps its folder once, when constructed, so an object made before the data
 * folder changes keeps the old paths. ListFolder and FolderWatch spare callers a stat per file.
 */
#include "copies/copy_files.h"

#include "media/media_name.h"
#include "platform/device_fs.h"
#include "store/music_records.h"
#include "store/query_kinds.h"
#include "store/storage.h"

#include <chrono>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace copies {
namespace {

bool IsRegularFile(const std::string& hostPath) {
    struct stat st {};
    return !hostPath.empty() && stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* KindFolder(int kind) { return kind == store::kPreview ? media::kPreviewFolder : media::kFullFolder; }

}  // namespace

std::optional<std::string> CopyName(int domain, std::string_view musicId, std::string_view fileType) {
    if (domain == store::kYouTube)
        return media::VideoFileName(musicId);
    return media::WebFileName(musicId, fileType);
}

ItemFileNames::ItemFileNames() : dataFolder_(platform::hostPath(store::GetDataFolder())) {}

std::string ItemFileNames::copyFolder(int kind) const {
    if (dataFolder_.empty())
        return {};
    return dataFolder_ + "/" + KindFolder(kind);
}

ItemFiles ItemFileNames::filesOf(int domain, std::string_view musicId, std::string_view fileType) const {
    std::optional<std::string> name = CopyName(domain, musicId, fileType);
    // Without a name or a mapped data folder every field stays empty; joining an empty folder
    // would give paths that start at the host's root.
    if (!name || dataFolder_.empty())
        return {};
    return {*name, copyFolder(store::kPreview) + "/" + *name, copyFolder(store::kFull) + "/" + *name,
            dataFolder_ + "/" + media::DownloadFileName(*name, false),
            dataFolder_ + "/" + media::DownloadFileName(*name, true)};
}

MediaFolder::MediaFolder(int kind)
    : deviceFolder_(store::GetDataFolder() + "\\" + KindFolder(kind)), hostFolder_(platform::hostPath(deviceFolder_)) {}

bool MediaFolder::isFile(const std::string& name) const {
    // Copy names hold no separator, so the name goes straight below the mapped folder.
    return !hostFolder_.empty() && IsRegularFile(hostFolder_ + "/" + name);
}

std::optional<MediaFile> MediaFolder::locate(std::string_view musicId, std::string_view fileType) const {
    auto file = [this](const std::string& name, bool exists) {
        return MediaFile{deviceFolder_ + "\\" + name, hostFolder_.empty() ? std::string() : hostFolder_ + "/" + name,
                         exists};
    };
    // The get worker names a video's copy by its id as it can store it (cut
    // and blanked), so the id is looked up under that name first.
    std::string video = *CopyName(store::kYouTube, musicId, fileType);
    if (isFile(video))
        return file(video, true);
    std::optional<std::string> web = CopyName(store::kWebFile, musicId, fileType);
    if (!web)
        return std::nullopt;
    return file(*web, isFile(*web));
}

std::optional<FolderListing> ListFolder(const std::string& hostPath, std::size_t most) {
    if (hostPath.empty())
        return std::nullopt;
    // The unique_ptr closes the directory on each of the early returns below.
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(hostPath.c_str()), closedir);
    if (!folder)
        return std::nullopt;
    FolderListing names;
    std::size_t entries = 0;
    while (const dirent* entry = readdir(folder.get())) {
        // Entries of every type count towards the limit, subfolders too: with most = 1000 the
        // 1,003rd entry gives up.
        if (++entries > most + 2)  // "." and ".." come along
            return std::nullopt;
        // Some file systems leave the type unset. Skipping such an entry would make an existing
        // file look absent, so the whole listing is given up instead.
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
    // Needed because lastModifiedNs_ starts as nullopt, which is also what a missing folder gives:
    // comparing times alone would report no change on the first look.
    bool first = !looked_;
    bool moved = modifiedNs != lastModifiedNs_;
    // A folder modified at 10,000 ms still counts as changing at 11,500 (1,500 < 2,000) and is
    // settled from 12,000 on. A time ahead of nowMs gives a negative difference and counts as
    // changing too.
    bool settling = modifiedNs && nowMs - *modifiedNs / 1000000 < kFolderSettleMs;
    looked_ = true;
    lastModifiedNs_ = modifiedNs;
    return first || moved || settling;
}

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace copies
