#pragma once
// Where the copies of located items lie: the "Preview" and "Full" folders of
// the data folder, under the names the get worker files them with.
// (No Qt in here: the get worker's namespace "get" clashes with a name Qt's
// headers declare, so the naming rule is used only where Qt is not.)

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Where an item's copy lies.
struct MediaFile {
    std::string devicePath;
    std::string hostPath;  // empty when the device path maps to no host path
    bool exists = false;   // a regular file is there
};

// The media folder of one view (the preview folder for store::kPreview, the
// full one otherwise) below the data folder, mapped to the host once so that
// many items can be looked up.
class MediaFolder {
public:
    explicit MediaFolder(int view);
    // The copy under the video name when that file exists, else under the web
    // file name (with the row's file type), whether it exists or not. nullopt
    // when the item's address cannot name a file (an extension holding a path
    // separator, and no file type).
    std::optional<MediaFile> locate(std::string_view musicId, std::string_view fileType) const;

private:
    bool isFile(const std::string& name) const;

    std::string deviceFolder_;
    std::string hostFolder_;
};

}  // namespace ui
