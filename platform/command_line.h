#pragma once
// The options every program answers before any work: --help and --version.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How many words an option of a toolkit the program hands its command line
// to takes: none (not the toolkit's), the option alone, or the option and
// its value.
enum class ToolkitOption { None, Alone, WithValue };
using ToolkitOptions = std::function<ToolkitOption(std::string_view)>;

// Reads the command line before anything else: --help prints help and
// --version "<program> <version>" on standard output and end the process
// with 0; any other word that starts with "-" and is no toolkit option ends
// it with one line on standard error and 2. Returns the other words.
std::vector<std::string> answerStandardOptions(const char* program, const char* help, int argc, char** argv,
                                               const ToolkitOptions& toolkit = {});

}  // namespace platform
