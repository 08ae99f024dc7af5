#pragma once
// One copy of a program per user and device folder: an exclusive lock on a
// file in the user's private runtime folder, held while its holder lives.

#include <optional>
#include <string>

namespace platform {

// The user's private folder for locks and sockets: $XDG_RUNTIME_DIR when it is
// a folder of the user's own that no one else may enter; else
// "<cache>/Tunescout/run" ($XDG_CACHE_HOME, else ~/.cache), made with mode 0700
// and checked the same way, not a link; without a home /tmp/tunescout-<uid>
// under the same checks. nullopt when none can be had; then problem, when
// given, says in one line what is wrong with each of them.
std::optional<std::string> runtimeFolder(std::string* problem = nullptr);

// "<program>-<uid>-<key>", the key made from the host folder of devicePath, so
// one program on one folder has one name per user.
std::string instanceName(const std::string& program, const std::string& devicePath);

class InstanceLock {
public:
    enum class Status { Taken, HeldElsewhere, Failed };

    // Takes the lock file "<runtime folder>/<name>.lock" when it is free,
    // without waiting and never through a link.
    explicit InstanceLock(const std::string& name);
    // Releases the lock; a taken lock's file is removed first.
    ~InstanceLock();
    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&&) = delete;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Status status() const { return status_; }
    // The lock file's path; empty when there is no private runtime folder.
    const std::string& path() const { return path_; }
    // Why a lock failed, in a few words: what is wrong with the file in the
    // lock's place, or with each folder a private runtime folder could be.
    const std::string& problem() const { return problem_; }
    // Keeps the lock, and its file open, until the process ends.
    void keepUntilExit() { fd_ = -1; }

private:
    // One attempt; false when the file locked was removed meanwhile by the
    // holder before, so it is no lock and another attempt is due.
    bool takeOnce();

    std::string path_;
    std::string problem_;
    int fd_ = -1;
    Status status_ = Status::Failed;
};

// Removes the lock file of name when no process holds it (a holder that was
// killed could not remove it itself).
void removeFreeLock(const std::string& name);

}  // namespace platform
