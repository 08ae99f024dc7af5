#pragma once
// The device file system: backslash-separated device paths rooted at "\",
// mapped onto host folders only at the moment a file or folder is touched.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The host path for a device path ("\" is the device root, "\<card>\..." a
// storage card; "/" also separates, a relative path starts at "\"). Returns an
// empty string for a path with a ".." component, which must not leave the root.
std::string hostPath(std::string_view devicePath);

// A copy of the program installed for every user (the Debian package) keeps
// its read-only files outside the device. While such a copy runs, each
// regular file below one of hostFolders shows at the same place below the
// device folder deviceFolder ("\Program Files\Tunescout"), before a device
// file of that name: hostPath and every reading or probing call find it.
// Folders are never shown, and creating, deleting and moving always act on
// the device itself, so nothing is ever written into those folders.
void showInstalledFiles(std::string_view deviceFolder, std::vector<std::string> hostFolders);

// The storage cards, in their configured order (all of them; callers that keep
// a bounded list cut it themselves). No name is longer than kMaxCardNameLength.
std::vector<std::string> storageCardNames();

// The program-files special folder.
std::string programFilesFolder();

// Creates one folder; false when it could not be made (an existing folder
// also gives false, as on the device).
bool createFolder(std::string_view devicePath);

// True when the path names an existing regular file that can be opened for
// reading. A pipe or device is never waited on.
bool canOpenForReading(std::string_view devicePath);
// True when the existing file can be opened for writing (a running program
// file cannot: ETXTBSY); nothing is created or changed, nothing waited on.
bool canOpenForWriting(std::string_view devicePath);

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens an existing regular file (a host path) for reading, without ever
// waiting on a pipe or device; null when it is no regular file or holds more
// than maxBytes.
OpenFile openRegularFile(const std::string& hostPath,
                         std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max());

bool fileExists(std::string_view devicePath);
bool folderExists(std::string_view devicePath);
bool deleteFile(std::string_view devicePath);
// Moves a file; fails when the target exists (on file systems without rename
// flags the target is looked for first, then the file renamed).
bool moveFile(std::string_view fromDevicePath, std::string_view toDevicePath);
std::optional<std::uint64_t> fileSize(std::string_view devicePath);

// Reads a whole regular file; nullopt when it cannot be opened or read.
std::optional<std::string> readWholeFile(std::string_view devicePath);

}  // namespace platform
