#include "ui/media_folder.h"

#include "media/media_name.h"
#include "platform/device_fs.h"
#include "store/query_records.h"
#include "store/storage.h"

#include <sys/stat.h>

namespace ui {
MediaFolder::MediaFolder(int view)
    : deviceFolder_(store::GetDataFolder() + "\\" + (view == store::kPreview ? media::kPreviewFolder : media::kFullFolder)),
      hostFolder_(platform::hostPath(deviceFolder_)) {}

bool MediaFolder::isFile(const std::string& name) const {
    // Media file names hold no separator, so the name goes straight below the mapped folder.
    struct stat st {};
    return !hostFolder_.empty() && stat((hostFolder_ + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<MediaFile> MediaFolder::locate(std::string_view musicId, std::string_view fileType) const {
    auto file = [this](const std::string& name, bool exists) {
        return MediaFile{deviceFolder_ + "\\" + name, hostFolder_.empty() ? std::string() : hostFolder_ + "/" + name,
                         exists};
    };
    // The get worker names a video's copy by its id as it can store it (cut
    // and blanked), so the id is looked up under that name.
    std::string video = media::VideoFileName(musicId);
    if (isFile(video))
        return file(video, true);
    std::optional<std::string> web = media::WebFileName(musicId, fileType);
    if (!web)
        return std::nullopt;
    return file(*web, isFile(*web));
}

}  // namespace ui
