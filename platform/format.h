#pragma once
// printf-style text: device paths, statements and trace lines are built from
// the product's own formats ("%s\\%s").

#include <cstdarg>
#include <string>

namespace platform {

// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

}  // namespace platform
