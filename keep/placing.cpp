/*
 * Builds each file under no visible name, fills it completely, and only then gives it its final
 * name through the open folder's descriptor. PlaceCopy opens the source, gets a new file from
 * CreateUnnamed, fills it with CopyAfterHead, lets the caller change it, and tries names through
 * LinkWithoutReplacing until one is free. An empty temporary name is the sign, shared by these
 * steps, that the file has no name yet and must be linked through its descriptor. ReplaceFile
 * takes a shorter path for text that may overwrite its predecessor. Failures travel as errno until
 * SystemError turns them into a message.
 */
#include "keep/placing.h"

#include "keep/file_names.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keep {
namespace {

// Past this many clashes a name is given up.
constexpr int kMaxClashes = 9999;

// An open descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A second owner would close the same number twice, perhaps after another file had been given
    // it.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads errno at the time of the call, so it must run before any clean-up call that could change
// it.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// One write may take only part of the data, so the loop goes on from the first byte not yet taken.
// Empty data succeeds without a write.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The kernel's copy of size bytes from the start of one file to offset `at`
// of the other, then plain reads and writes where it cannot copy between them.
bool CopyBytes(int from, int to, std::uint64_t size, std::uint64_t at) {
    loff_t in = 0;
    loff_t out = static_cast<loff_t>(at);
    while (static_cast<std::uint64_t>(in) < size) {
        // The kernel moves both offsets on by what it copied, so the loop below resumes exactly
        // where this one stopped.
        ssize_t copied = ::copy_file_range(from, &in, to, &out, size - static_cast<std::uint64_t>(in), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied <= 0)
            break;
    }
    char buffer[1 << 16];
    while (static_cast<std::uint64_t>(in) < size) {
        ssize_t got = ::pread(from, buffer, sizeof buffer, in);
        if (got < 0 && errno == EINTR)
            continue;
        // Reaching the end before size bytes means the source shrank after it was measured; that
        // counts as failure, not as a shorter copy.
        if (got <= 0)
            return false;
        for (ssize_t done = 0; done < got;) {
            ssize_t written = ::pwrite(to, buffer + done, static_cast<std::size_t>(got - done), out);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
            out += written;
        }
        in += got;
    }
    return true;
}

// The source's bytes after head: shared blocks where the file system can, else copied.
std::optional<CopyMethod> CopyAfterHead(int from, int to, std::uint64_t size, const std::string& head) {
    if (!head.empty() && ::pwrite(to, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()))
        return std::nullopt;
    // The source's first byte lands at offset head.size(): with a 4096-byte head, source byte 0
    // becomes byte 4096 of the copy. Cloning needs that offset on a block boundary; where it is
    // refused, the bytes are copied to the same place.
    file_clone_range range{from, 0, 0, head.size()};  // length 0: to the end
    int cloned = head.empty() ? ::ioctl(to, FICLONE, from) : ::ioctl(to, FICLONERANGE, &range);
    if (cloned == 0)
        return CopyMethod::Reflink;
    if (!CopyBytes(from, to, size, head.size()))
        return std::nullopt;
    return CopyMethod::Copied;
}

// A new file in the folder that has no name yet, or, with named set, a hidden
// temporary name.
int CreateUnnamed(const Folder& folder, bool allowUnnamed, std::string& named) {
    // Naming an unnamed file later goes through /proc/self/fd, so without that folder the file
    // could never be linked; a named one is made instead.
    if (allowUnnamed && ::access("/proc/self/fd", X_OK) == 0) {
        int fd = ::openat(folder.fd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
    }
    static std::atomic<int> counter = 0;  // with the process id, unique among this process's writers
    for (int attempt = 0; attempt < 100; ++attempt) {
        named = ".tunescout-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".part";
        int fd = ::openat(folder.fd(), named.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
        // Only a name already in use, such as one left by an earlier process with the same id, is
        // worth another number. Other errors go back with errno set.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the file its name unless the name is taken: 0 done, EEXIST taken, else an errno.
int LinkWithoutReplacing(const Folder& folder, int fd, const std::string& temporary, const std::string& name) {
    if (temporary.empty()) {
        std::string self = "/proc/self/fd/" + std::to_string(fd);
        // The /proc entry is a symbolic link, so it must be followed to link the open file itself.
        return ::linkat(AT_FDCWD, self.c_str(), folder.fd(), name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
    }
    if (::linkat(folder.fd(), temporary.c_str(), folder.fd(), name.c_str(), 0) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // A file system without hard links: a rename that refuses to replace.
    if (::renameat2(folder.fd(), temporary.c_str(), folder.fd(), name.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

}  // namespace

Folder::Folder(const std::string& hostPath) : path_(hostPath) {
    std::error_code ec;
    std::filesystem::create_directories(hostPath, ec);
    fd_ = ::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Folder::~Folder() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool Folder::holds(const std::string& name) const {
    struct stat st {};
    // A symbolic link counts as present even when its target is gone.
    return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<PlacedFile> PlaceCopy(const std::string& source, const std::string& head, const Folder& folder,
                                    const std::function<std::string(int)>& nameFor,
                                    const std::function<void(int)>& prepare, std::string& error,
                                    PlaceOptions options) {
    Descriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (!from.ok() || ::fstat(from.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = SystemError("cannot read " + source);
        return std::nullopt;
    }
    std::string temporary;
    Descriptor to(CreateUnnamed(folder, options.unnamedFile, temporary));
    if (!to.ok()) {
        error = SystemError("cannot write in " + folder.path());
        return std::nullopt;
    }
    // A temporary name goes again whatever happens below; once linked, the copy keeps its own.
    auto dropTemporary = [&] {
        if (!temporary.empty())
            ::unlinkat(folder.fd(), temporary.c_str(), 0);
    };
    PlacedFile placed;
    std::optional<CopyMethod> method = CopyAfterHead(from.get(), to.get(), static_cast<std::uint64_t>(st.st_size), head);
    if (!method) {
        error = SystemError("cannot copy " + source + " into " + folder.path());
        dropTemporary();
        return std::nullopt;
    }
    placed.method = *method;
    // Runs while the copy still has no final name, so no one sees it under that name with its
    // changes half made.
    prepare(to.get());
    for (int clash = 1; clash <= kMaxClashes; ++clash) {
        std::string name = nameFor(clash);
        // A reserved name uses up its number: if nameFor(1) is reserved, nameFor(2) is tried next.
        if (IsReservedName(name))
            continue;
        int result = LinkWithoutReplacing(folder, to.get(), temporary, name);
        if (result == EEXIST)
            continue;
        if (result != 0) {
            // SystemError reads errno, while the link step hands its error back as a value.
            errno = result;
            error = SystemError("cannot name " + name + " in " + folder.path());
            dropTemporary();
            return std::nullopt;
        }
        // After a hard link the file has two names and the hidden one goes here; after a rename it
        // is already gone, and the failed unlink is ignored.
        dropTemporary();
        placed.fileName = name;
        return placed;
    }
    error = "no free name in " + folder.path();
    dropTemporary();
    return std::nullopt;
}

bool ReplaceFile(const Folder& folder, const std::string& name, const std::string& text, std::string& error) {
    // Process 812 writes CREDITS.txt as ".CREDITS.txt.812.part". With no counter in the name, two
    // threads must not replace the same file at once; the keeper's placing lock sees to that.
    std::string temporary = "." + name + "." + std::to_string(::getpid()) + ".part";
    Descriptor to(::openat(folder.fd(), temporary.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0666));
    bool written = to.ok() && WriteAll(to.get(), text.data(), text.size()) &&
                   ::renameat(folder.fd(), temporary.c_str(), folder.fd(), name.c_str()) == 0;
    if (!written) {
        error = SystemError("cannot write " + name + " in " + folder.path());
        ::unlinkat(folder.fd(), temporary.c_str(), 0);
    }
    return written;
}

}  // namespace keep
