#pragma once
// A file system without rename flags, for the tests of moving files.

#include <atomic>

namespace platformtest {

// While set, renameat2 with any flag fails with EINVAL in this test program.
extern std::atomic<bool> refuseRenameFlags;

}  // namespace platformtest
