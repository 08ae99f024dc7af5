#include "keep/keeper.h"

#include "keep/credits.h"
#include "keep/file_names.h"
#include "keep/placing.h"
#include "keep/tags.h"

#include "media/media_name.h"
#include "platform/device_fs.h"
#include "platform/format.h"
#include "platform/settings.h"
#include "platform/trace.h"
#include "store/store.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace keep {
namespace {

// A credits text longer than this is not ours to read back: it is written anew.
constexpr std::uint64_t kLongestCredits = 64u << 20;

// The download thread and the start's catch-up pass place one copy at a
// time, so that an item is never placed twice.
std::mutex& PlacingLock() {
    static std::mutex lock;
    return lock;
}

// Holds a folder's advisory lock: workers of other data folders may share
// the music folder, and each rewrites its CREDITS.txt.
class FolderLock {
public:
    explicit FolderLock(const Folder& folder) : fd_(folder.fd()) { ::flock(fd_, LOCK_EX); }
    ~FolderLock() { ::flock(fd_, LOCK_UN); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// The copy's name in the data folder, as the get worker filed it.
std::optional<std::string> DataCopyName(const store::UnplacedCopy& item) {
    if (item.domain == store::kYouTube)
        return media::VideoFileName(item.musicId);
    return media::WebFileName(item.musicId, item.description);
}

std::string Extension(const std::string& fileName) {
    std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? "" : fileName.substr(dot + 1);
}

std::string TagRoomOf(const std::string& source) {
    int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "";
    std::string room = TagRoomFor(fd);
    ::close(fd);
    return room;
}

// Creator and title from the source's own fields; without them the stored title alone.
CopyTags TagsOf(const store::UnplacedCopy& item, const std::optional<store::ItemDetails>& details) {
    CopyTags tags;
    tags.title = details && !details->title.empty() ? details->title : item.title;
    if (!details)
        return tags;
    tags.creator = details->creator;
    tags.album = details->album;
    std::string name = store::LicenceName(details->licence, details->licenceVersion);
    tags.copyright = name.empty() || details->licenceUrl.empty() ? name + details->licenceUrl
                                                                 : name + " " + details->licenceUrl;
    tags.licenceUrl = details->licenceUrl;
    tags.page = details->landingUrl;
    tags.credit = details->credit;
    return tags;
}

CreditFields CreditsOf(const store::UnplacedCopy& item, const CopyTags& tags) {
    return {tags.credit, tags.licenceUrl, tags.page, item.domain == store::kWebFile ? item.musicId : ""};
}

// A credits text of the music folder (a host path); nullopt when there is none to read.
std::optional<std::string> ReadText(const std::string& hostPath) {
    platform::OpenFile file = platform::openRegularFile(hostPath, kLongestCredits);
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[1 << 14];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get()))
        text.append(buffer, got);
    return text;
}

// Rewrites the folder's credits: a paragraph for each copy placed in it that
// is still there, also those of searches deleted since (kept from the text).
void RewriteCredits(const Folder& folder, const std::string& folderName) {
    std::map<std::string, std::string> paragraphs;
    if (std::optional<std::string> text = ReadText(folder.path() + "/" + kCreditsFileName))
        paragraphs = ReadCredits(*text);
    if (std::optional<std::vector<store::PlacedCopy>> placed = store::ListPlacedCopiesInFolder(folderName))
        for (const store::PlacedCopy& copy : *placed)
            paragraphs[copy.fileName] = copy.credits;
    std::erase_if(paragraphs, [&](const auto& entry) { return !folder.holds(entry.first); });
    std::string error;
    if (!ReplaceFile(folder, kCreditsFileName, CreditsText(paragraphs), error))
        platform::trace("Music folder: %s.\n", error.c_str());
}

bool Place(const std::string& dataFolder, const std::string& musicDir, const store::UnplacedCopy& item) {
    std::optional<std::string> copyName = DataCopyName(item);
    if (!copyName)
        return false;
    std::string copyPath = platform::format("%s\\%s\\%s", dataFolder.c_str(), media::kFullFolder, copyName->c_str());
    if (!platform::canOpenForReading(copyPath))
        return false;  // the copy is gone: nothing to place, and it may come back
    std::string folderName = SearchFolderName(item.words);
    Folder folder(musicDir + "/" + folderName);
    if (!folder.ok()) {
        platform::trace("Music folder: cannot make %s.\n", folder.path().c_str());
        return false;
    }
    CopyTags tags = TagsOf(item, store::FindItemDetails(item.queryId, item.id));
    std::string extension = Extension(*copyName);
    std::string error;
    FolderLock lock(folder);
    std::string source = platform::hostPath(copyPath);
    std::optional<PlacedFile> placed = PlaceCopy(
        source, TagRoomOf(source), folder, [&](int clash) { return CopyFileName(item.title, extension, clash); },
        [&](int fd) { WriteTags(fd, tags); }, error);
    if (!placed) {
        platform::trace("Music folder: %s.\n", error.c_str());
        return false;
    }
    store::RecordPlacedCopy({item.queryId, item.id, folderName, placed->fileName,
                             CreditsParagraph(placed->fileName, CreditsOf(item, tags))});
    RewriteCredits(folder, folderName);
    return true;
}

}  // namespace

bool KeepFullCopy(const std::string& dataFolder, int queryId, int id) {
    const std::string& musicDir = platform::settings().musicDir;
    if (musicDir.empty())
        return false;
    std::lock_guard lock(PlacingLock());
    std::optional<store::UnplacedCopy> item = store::FindUnplacedCopy(queryId, id);
    return item && Place(dataFolder, musicDir, *item);
}

int KeepMissingCopies(const std::string& dataFolder) {
    const std::string& musicDir = platform::settings().musicDir;
    if (musicDir.empty())
        return 0;
    std::optional<std::vector<store::UnplacedCopy>> items;
    {
        std::lock_guard lock(PlacingLock());
        items = store::ListUnplacedCopies();
    }
    int placed = 0;
    for (const store::UnplacedCopy& listed : items.value_or(std::vector<store::UnplacedCopy>{}))
        placed += KeepFullCopy(dataFolder, listed.queryId, listed.id) ? 1 : 0;
    return placed;
}

}  // namespace keep
