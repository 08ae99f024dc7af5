#pragma once
// The processes of this machine, read from /proc.

#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// The live processes (zombies left out) whose program file is program, a host path.
std::vector<pid_t> processesOf(const std::string& program);

// True when the process holds a whole-file lock (flock) on some file.
bool holdsFileLock(pid_t pid);

}  // namespace testsupport
