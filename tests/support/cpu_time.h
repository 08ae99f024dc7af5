#pragma once
// What a process has cost so far, read from /proc.

#include <sys/types.h>

namespace testsupport {

// CPU seconds (user and system) that process pid has used so far; -1 when it
// cannot be read.
double cpuSeconds(pid_t pid);

}  // namespace testsupport
