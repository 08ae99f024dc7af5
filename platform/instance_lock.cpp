#include "platform/instance_lock.h"

#include "platform/device_fs.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime == '/' ? runtime : "/tmp";
}

std::string instanceName(const std::string& program, const std::string& devicePath) {
    std::string host = hostPath(devicePath);
    size_t key = std::hash<std::string>{}(host.empty() ? devicePath : host);
    return program + "-" + std::to_string(getuid()) + "-" + std::to_string(key);
}

InstanceLock::InstanceLock(const std::string& name) : path_(runtimeFolder() + "/" + name + ".lock") {
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        status_ = Status::Taken;
        return;
    }
    status_ = errno == EWOULDBLOCK ? Status::HeldElsewhere : Status::Failed;
    close(fd_);
    fd_ = -1;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(other.fd_), status_(other.status_) {
    other.fd_ = -1;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0)
        close(fd_);
}

}  // namespace platform
