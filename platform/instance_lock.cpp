#include "platform/instance_lock.h"

#include "platform/device_fs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

constexpr const char* kNotPrivate = "is not a folder of this user's own closed to others";

// Owned by this user and closed to everyone else.
bool isPrivate(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

std::optional<std::string> runtimeVariable(std::vector<std::string>& problems) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime && *runtime == '/' && stat(runtime, &st) == 0 && isPrivate(st))
        return runtime;
    problems.push_back(runtime && *runtime ? "XDG_RUNTIME_DIR " + std::string(runtime) + " " + kNotPrivate
                                           : std::string("XDG_RUNTIME_DIR is unset"));
    return std::nullopt;
}

std::optional<std::string> cacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/')
        return cache;
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.cache";
    return std::nullopt;
}

// Makes folder (mode 0700) where it is missing. True when it is then a folder,
// not a link, of this user's own and closed to others (a folder of the user's
// with a wider mode is closed here).
bool makePrivateFolder(const std::string& folder) {
    mkdir(folder.c_str(), 0700);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool own = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
               ((st.st_mode & 077) == 0 || fchmod(fd, 0700) == 0);
    close(fd);
    return own;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

// What is wrong with the file in a lock's place, which open() refused with
// error or which is no regular file (st).
std::string lockFileProblem(int error, const struct stat* st) {
    if (!st)
        return error == ELOOP ? "it is a symbolic link" : error == EISDIR ? "it is a folder" : std::strerror(error);
    if (S_ISFIFO(st->st_mode))
        return "it is a named pipe, not a regular file";
    if (S_ISSOCK(st->st_mode))
        return "it is a socket, not a regular file";
    if (S_ISCHR(st->st_mode) || S_ISBLK(st->st_mode))
        return "it is a device, not a regular file";
    return "it is not a regular file";
}

}  // namespace

std::optional<std::string> runtimeFolder(std::string* problem) {
    std::vector<std::string> problems;
    if (std::optional<std::string> runtime = runtimeVariable(problems))
        return runtime;
    if (std::optional<std::string> cache = cacheFolder()) {
        std::error_code ignored;
        std::filesystem::create_directories(*cache + "/Tunescout", ignored);
        std::string folder = *cache + "/Tunescout/run";
        if (makePrivateFolder(folder))
            return folder;
        problems.push_back(folder + " " + kNotPrivate);
    } else {
        problems.push_back("neither HOME nor XDG_CACHE_HOME names a folder");
    }
    // Without a home: a folder in /tmp named after the user, used only when
    // it is the user's own, so no one else can make it first and hold it.
    std::string folder = "/tmp/tunescout-" + std::to_string(geteuid());
    if (makePrivateFolder(folder))
        return folder;
    problems.push_back(folder + " " + kNotPrivate);
    if (problem)
        *problem = joined(problems);
    return std::nullopt;
}

std::string instanceName(const std::string& program, const std::string& devicePath) {
    std::string host = hostPath(devicePath);
    size_t key = std::hash<std::string>{}(host.empty() ? devicePath : host);
    return program + "-" + std::to_string(getuid()) + "-" + std::to_string(key);
}

InstanceLock::InstanceLock(const std::string& name) {
    std::optional<std::string> folder = runtimeFolder(&problem_);
    if (!folder)
        return;
    path_ = *folder + "/" + name + ".lock";
    // A holder removes its file as it ends: a file opened just before that is
    // no lock any more, and a fresh attempt follows.
    for (int attempt = 0; attempt < 5; ++attempt)
        if (takeOnce())
            return;
}

bool InstanceLock::takeOnce() {
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        problem_ = lockFileProblem(errno, nullptr);
        return true;
    }
    struct stat opened {};
    int error = 0;
    if (fstat(fd_, &opened) != 0) {
        problem_ = std::strerror(errno);
    } else if (!S_ISREG(opened.st_mode)) {
        problem_ = lockFileProblem(0, &opened);
    } else if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        struct stat named {};
        if (lstat(path_.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            status_ = Status::Taken;
            return true;
        }
        close(fd_);
        fd_ = -1;
        return false;
    } else {
        error = errno;
        if (error != EWOULDBLOCK)
            problem_ = std::string("it cannot be locked: ") + std::strerror(error);
    }
    status_ = error == EWOULDBLOCK ? Status::HeldElsewhere : Status::Failed;
    close(fd_);
    fd_ = -1;
    return true;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : path_(std::move(other.path_)), problem_(std::move(other.problem_)), fd_(other.fd_), status_(other.status_) {
    other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ < 0)
        return;
    // Removed while still held, so no one takes a file that is about to go.
    if (status_ == Status::Taken)
        unlink(path_.c_str());
    close(fd_);
}

void removeFreeLock(const std::string& name) { InstanceLock lock(name); }

}  // namespace platform
