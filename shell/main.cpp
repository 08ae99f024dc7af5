// Tunescout, the desktop program.

#include "shell/startup.h"

int main(int argc, char** argv) { return shell::runProgram(argc, argv); }
