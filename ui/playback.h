#pragma once
// Finding the downloaded copy of a located item and handing it to the desktop,
// which opens it with the program registered for its type.

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The device path of an item's copy in a view; nullopt for view 1 (links have
// no file) and for an item whose address cannot name a file. fileType is the
// row's Description, which names the type of a file whose address has none.
std::optional<std::string> MediaFilePath(int view, const std::string& musicId, const std::string& fileType);

// True when the file's type is one of the audio and video types playback
// hands to the desktop.
bool IsMediaType(std::string_view path);

// Starts copies on the desktop, remembering the file started last.
class Playback {
public:
    // Hands the item's copy to the desktop, unless it is missing, is not a media
    // file, or is the file started last (the same file is not started twice in a row).
    void PlayMediaFile(int view, const std::string& musicId, const std::string& fileType);
    // Device path of the file last handed to the desktop; empty at start.
    const std::string& lastStartedPath() const { return lastStartedPath_; }

private:
    std::string lastStartedPath_;
};

}  // namespace ui
