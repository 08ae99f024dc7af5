#pragma once
// The processes of this machine, read from /proc.

#include <string>
#include <utility>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// The live processes (zombies left out) whose program file is program, a host path.
std::vector<pid_t> processesOf(const std::string& program);

// Runs a shell command line to its end: its exit code (-1 when it did not
// exit) and what it printed on standard output and standard error.
std::pair<int, std::string> runToEnd(const std::string& command);

// True when the process holds a whole-file lock (flock) on some file.
bool holdsFileLock(pid_t pid);

}  // namespace testsupport
