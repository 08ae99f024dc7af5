#pragma once
// One copy of a program per user and device folder: an exclusive lock on a
// file in the user's runtime folder, held while its holder lives.

#include <string>

namespace platform {

// The user's runtime folder: $XDG_RUNTIME_DIR, or /tmp.
std::string runtimeFolder();

// "<program>-<uid>-<key>", the key made from the host folder of devicePath, so
// one program on one folder has one name per user.
std::string instanceName(const std::string& program, const std::string& devicePath);

class InstanceLock {
public:
    enum class Status { Taken, HeldElsewhere, Failed };

    // Tries once to take the lock file "<runtime folder>/<name>.lock".
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();  // releases the lock
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Status status() const { return status_; }
    const std::string& path() const { return path_; }
    // Keeps the lock, and its file open, until the process ends.
    void keepUntilExit() { fd_ = -1; }

private:
    std::string path_;
    int fd_ = -1;
    Status status_ = Status::Failed;
};

}  // namespace platform
