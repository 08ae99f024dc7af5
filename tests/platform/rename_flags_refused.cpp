// Stands in for the C library's renameat2 in the platform tests: while a test
// sets refuseRenameFlags, any flag is answered with EINVAL, as NFS and many
// FUSE file systems answer it; otherwise the call goes on to the C library.

#include "rename_flags_refused.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>

namespace platformtest {
std::atomic<bool> refuseRenameFlags{false};
}

extern "C" int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
                         unsigned int flags) noexcept {
    if (flags != 0 && platformtest::refuseRenameFlags) {
        errno = EINVAL;
        return -1;
    }
    using Rename = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "renameat2"));
    return next(oldFolder, oldPath, newFolder, newPath, flags);
}
