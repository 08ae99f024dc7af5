/*
 * Formats a line and writes it to standard error if tracing is on, with a mutex and a flush to
 * keep threads' lines whole and prompt.
 */
#include "platform/trace.h"

#include "platform/format.h"
#include "platform/settings.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace platform {

void trace(const char* fmt, ...) {
    if (!settings().trace)
        return;
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    static std::mutex out;
    std::lock_guard lock(out);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
