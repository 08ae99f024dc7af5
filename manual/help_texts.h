#pragma once
// The --help text of each program, written at build time from manual.toml,
// the source of the manual pages too.

#include <string_view>

namespace manual {

// The --help text of "Tunescout", "TunescoutQuery" or "TunescoutGet"; empty
// for any other name.
const char* helpText(std::string_view program);

}  // namespace manual
