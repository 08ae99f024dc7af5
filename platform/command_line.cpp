/*
 * Sorts the command line in one pass, either ending the process at the first help, version or
 * unknown option, or returning the words that are not options.
 */
#include "platform/command_line.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::vector<std::string> answerStandardOptions(const char* program, const char* help, int argc, char** argv,
                                               const ToolkitOptions& toolkit) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (word == "--help" || word == "-h") {
            std::fputs(help, stdout);
            std::exit(0);
        }
        if (word == "--version") {
            std::printf("%s %s\n", program, TUNESCOUT_VERSION);
            std::exit(0);
        }
        if (!word.starts_with("-")) {
            words.emplace_back(word);
            continue;
        }
        ToolkitOption kind = toolkit ? toolkit(word) : ToolkitOption::None;
        if (kind == ToolkitOption::None) {
            std::fprintf(stderr, "%s: unknown option '%s' (see --help)\n", program, argv[i]);
            std::exit(2);
        }
        // The option's value is stepped over unread, so even "--help" in that place is not acted
        // on. If the value is missing, i passes argc and the loop ends.
        if (kind == ToolkitOption::WithValue)
            ++i;
    }
    return words;
}

}  // namespace platform
