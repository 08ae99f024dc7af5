/*
 * Finds an item's copy in a view's media folder and opens it through the desktop. Playing needs a
 * file that exists and an extension on a fixed list, and it skips the path started last. Paths are
 * compared in device form, while the desktop gets the host path.
 */
#include "ui/playback.h"

#include "copies/copy_files.h"
#include "store/query_records.h"
#include "window/process_wide.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>

namespace ui {
namespace {

// Types the desktop opens with a player; anything else a listing pointed at
// (a program, a document) is never opened.
constexpr std::array<std::string_view, 24> kMediaExtensions{
    "flv", "mp3", "wma", "wav", "ogg", "oga", "opus", "flac", "m4a", "aac", "mid", "midi",
    "mp4", "m4v", "webm", "mkv", "avi", "wmv", "asf", "mpg", "mpeg", "mov", "3gp", "ra"};

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 can be as plain char.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

std::optional<std::string> MediaFilePath(int view, const std::string& musicId, const std::string& fileType) {
    if (view == store::kLinks)
        return std::nullopt;
    // The path comes back even when no file is there yet; PlayMediaFile checks existence itself.
    std::optional<copies::MediaFile> file = copies::MediaFolder(view).locate(musicId, fileType);
    if (!file)
        return std::nullopt;
    return file->devicePath;
}

bool IsMediaType(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name. A dot in a folder
    // name is thus ignored, and "a\b.MP3" yields "mp3".
    std::string_view fileName = path.substr(path.find_last_of("\\/") + 1);
    size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    std::string extension = lowerCase(fileName.substr(dot + 1));
    return std::find(kMediaExtensions.begin(), kMediaExtensions.end(), extension) != kMediaExtensions.end();
}

void Playback::PlayMediaFile(int view, const std::string& musicId, const std::string& fileType) {
    if (view == store::kLinks)
        return;
    std::optional<copies::MediaFile> file = copies::MediaFolder(view).locate(musicId, fileType);
    if (!file || !file->exists || !IsMediaType(file->devicePath))
        return;
    std::string& last = lastStartedPath_;
    if (file->devicePath == last)
        return;
    // After a failed open the last path stays, so the next selection tries again.
    if (window::shellOpen(QString::fromStdString(file->hostPath)))
        last = file->devicePath;
}

}  // namespace ui
