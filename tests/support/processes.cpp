/*
 * Finds processes and their flock locks by reading /proc, and runs shell commands through a pipe.
 * The functions share no state, and each call reads afresh.
 */
#include "processes.h"

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace testsupport {

std::vector<pid_t> processesOf(const std::string& program) {
    namespace fs = std::filesystem;
    std::vector<pid_t> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        std::string name = entry.path().filename();
        // Process folders have names of digits only, so entries such as "self" or "meminfo" are
        // passed over.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code gone;
        // A process may end during the scan, or its link may not be readable. The error code turns
        // both into a skipped entry instead of an exception.
        if (fs::read_symlink(entry.path() / "exe", gone) != program || gone)
            continue;
        // The state follows the command name, which may hold blanks and parentheses.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // Searching from the end finds the parenthesis that closes the name: in "42 (a) b) S 1"
        // the state S stands two characters after the last one.
        size_t end = line.rfind(')');
        if (end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z')
            found.push_back(std::stoi(name));
    }
    return found;
}

bool holdsFileLock(pid_t pid) {
    // Lines like "1: FLOCK  ADVISORY  WRITE 4242 08:01:1234 0 EOF"; a waiting
    // request is marked "->" and is not held.
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, owner;
        fields >> number >> kind;
        if (kind == "->" || kind != "FLOCK")
            continue;
        fields >> mode >> access >> owner;
        if (owner == std::to_string(pid))
            return true;
    }
    return false;
}

std::pair<int, std::string> runToEnd(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char block[256];
    // fread gives 0 once every writer has closed the pipe, so a background child that keeps the
    // output open prolongs this loop.
    while (size_t n = std::fread(block, 1, sizeof block, pipe))
        out.append(block, n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace testsupport
