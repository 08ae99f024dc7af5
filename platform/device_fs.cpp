#include "platform/device_fs.h"

#include "platform/settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

std::vector<std::string> subfolders(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        if (stat((folder + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The removable media of this user, as the desktop mounts them. A medium is
// named by its folder, cut to the longest card name: the name it is listed by
// is the one a device path names it by. Of two media whose names cut alike,
// the first is the card.
std::vector<CardSpec> removableMedia() {
    std::vector<CardSpec> cards;
    for (const std::string& base : settings().removableMediaFolders) {
        for (const std::string& folder : subfolders(base)) {
            std::string name = folder.substr(0, kMaxCardNameLength);
            bool listed = std::any_of(cards.begin(), cards.end(), [&](const CardSpec& c) { return c.name == name; });
            if (!listed)
                cards.push_back({name, base + "/" + folder});
        }
    }
    return cards;
}

std::vector<CardSpec> cardSpecs() {
    const Settings& s = settings();
    return s.storageCards ? *s.storageCards : removableMedia();
}

// The files of a copy installed for every user, set once at the start of the
// desktop program that is that copy (see showInstalledFiles).
struct InstalledFiles {
    std::vector<std::string> deviceFolder;  // its parts
    std::vector<std::string> hostFolders;
};

InstalledFiles& installedFiles() {
    static InstalledFiles files;
    return files;
}

// The installed file that shows at the device path of parts, if any.
std::optional<std::string> installedFile(const std::vector<std::string>& parts) {
    const InstalledFiles& files = installedFiles();
    size_t depth = files.deviceFolder.size();
    if (files.hostFolders.empty() || parts.size() <= depth ||
        !std::equal(files.deviceFolder.begin(), files.deviceFolder.end(), parts.begin()))
        return std::nullopt;
    std::string below;
    for (size_t i = depth; i < parts.size(); ++i)
        below += "/" + parts[i];
    for (const std::string& folder : files.hostFolders) {
        struct stat st {};
        if (stat((folder + below).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return folder + below;
    }
    return std::nullopt;
}

// The host path in the device itself, never an installed file: for what
// creates, deletes or moves.
std::string deviceHostPath(std::string_view devicePath) {
    std::vector<std::string> parts = splitComponents(devicePath);
    if (std::find(parts.begin(), parts.end(), "..") != parts.end())
        return {};
    std::string host = settings().deviceRoot;
    size_t first = 0;
    if (!parts.empty()) {
        for (const CardSpec& card : cardSpecs()) {
            if (card.name == parts[0] && !card.hostFolder.empty()) {
                host = card.hostFolder;
                first = 1;
                break;
            }
        }
    }
    for (size_t i = first; i < parts.size(); ++i)
        host += "/" + parts[i];
    return host;
}

}  // namespace

void showInstalledFiles(std::string_view deviceFolder, std::vector<std::string> hostFolders) {
    installedFiles() = {splitComponents(deviceFolder), std::move(hostFolders)};
}

std::string hostPath(std::string_view devicePath) {
    std::vector<std::string> parts = splitComponents(devicePath);
    if (std::find(parts.begin(), parts.end(), "..") != parts.end())
        return {};
    if (std::optional<std::string> installed = installedFile(parts))
        return *installed;
    return deviceHostPath(devicePath);
}

std::vector<std::string> storageCardNames() {
    std::vector<std::string> names;
    for (const CardSpec& card : cardSpecs())
        names.push_back(card.name);
    return names;
}

std::string programFilesFolder() { return "\\Program Files"; }

bool createFolder(std::string_view devicePath) {
    std::string host = deviceHostPath(devicePath);
    if (host.empty())
        return false;
    // On a first run the folder standing for the device root may not exist yet.
    std::error_code ignored;
    std::filesystem::create_directories(settings().deviceRoot, ignored);
    return mkdir(host.c_str(), 0755) == 0;
}

bool canOpenForReading(std::string_view devicePath) {
    std::string host = hostPath(devicePath);
    if (host.empty())
        return false;
    return openRegularFile(host) != nullptr;
}

bool canOpenForWriting(std::string_view devicePath) {
    std::string host = hostPath(devicePath);
    if (host.empty())
        return false;
    // Without a reader a pipe refuses at once instead of waiting for one.
    int fd = open(host.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool fileExists(std::string_view devicePath) {
    std::string host = hostPath(devicePath);
    struct stat st {};
    return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(std::string_view devicePath) {
    std::string host = hostPath(devicePath);
    struct stat st {};
    return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool deleteFile(std::string_view devicePath) {
    std::string host = deviceHostPath(devicePath);
    return !host.empty() && unlink(host.c_str()) == 0;
}

bool moveFile(std::string_view fromDevicePath, std::string_view toDevicePath) {
    std::string from = deviceHostPath(fromDevicePath);
    std::string to = deviceHostPath(toDevicePath);
    if (from.empty() || to.empty())
        return false;
    // The device's move refuses an existing target; so does RENAME_NOREPLACE.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // NFS and some FUSE file systems know no rename flags: look, then rename.
    struct stat st {};
    if (lstat(to.c_str(), &st) == 0 || errno != ENOENT)
        return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::uint64_t> fileSize(std::string_view devicePath) {
    std::string host = hostPath(devicePath);
    struct stat st {};
    if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::string> readWholeFile(std::string_view devicePath) {
    std::string host = hostPath(devicePath);
    if (host.empty())
        return std::nullopt;
    OpenFile f = openRegularFile(host);
    if (!f)
        return std::nullopt;
    std::string data;
    char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f.get())) > 0)
        data.append(block, n);
    if (std::ferror(f.get()))
        return std::nullopt;
    return data;
}

OpenFile openRegularFile(const std::string& hostPath, std::uint64_t maxBytes) {
    // Opened without waiting, so a pipe can be told from a file before anything blocks.
    int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > maxBytes ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    OpenFile file(fdopen(fd, "rb"));
    if (!file)
        close(fd);
    return file;
}

}  // namespace platform
