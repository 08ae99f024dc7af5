#pragma once
// Small system services: pauses, trace lines, printf-style text, connectivity.

#include <cstdarg>
#include <string>

namespace platform {

// Every pause lasts at least this long, whatever the time scale, so that no
// loop that pauses can spin when pauses are scaled to nothing.
constexpr long kPauseFloorMs = 20;

// Sleeps for ms milliseconds times TUNESCOUT_TIME_SCALE, and at least
// kPauseFloorMs; a pause of 0 ms or less returns at once.
void sleepMs(long ms);

// printf into a std::string; the formats are the product's own ("%s\\%s").
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// Composes a trace line; it reaches standard error only when TUNESCOUT_TRACE is set.
void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Establishes "an internet connection": a TCP connection to the host and port
// of either service address within timeoutMs. Returns 0 on success, otherwise
// the last error (an errno value, never 0).
int connectToInternet(int timeoutMs);

}  // namespace platform
