// Tunescout, the desktop program.

#include "shell/startup.h"

#include "manual/help_texts.h"
#include "platform/command_line.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::vector<std::string> words =
        platform::answerStandardOptions("Tunescout", manual::helpText("Tunescout"), argc, argv, shell::qtOption);
    // Any word that answerStandardOptions hands back is refused: the first is named and the exit
    // code is 2, before runProgram starts.
    if (!words.empty()) {
        std::fprintf(stderr, "Tunescout: unexpected argument '%s' (see --help)\n", words[0].c_str());
        return 2;
    }
    return shell::runProgram(argc, argv);
}
