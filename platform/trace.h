#pragma once
// The workers' trace lines.

namespace platform {

// Composes a trace line; it reaches standard error only when TUNESCOUT_TRACE is set.
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
