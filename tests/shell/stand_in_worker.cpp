// Stands in for a worker in the desktop program's tests. Appends one line
// "<program name> TAB <pid> TAB <start ms> TAB <argument count> TAB <first argument>"
// to the file named by TUNESCOUT_STAND_IN_RECORD, then waits until it is ended.
// The start is when the process was made (ms since boot), however late it
// comes to write its line.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Field 22 of /proc/self/stat: the process's start in clock ticks since boot.
long long startMs() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return std::stoll(field) * 1000 / sysconf(_SC_CLK_TCK);
}

}  // namespace

int main(int argc, char** argv) {
    const char* record = std::getenv("TUNESCOUT_STAND_IN_RECORD");
    if (!record)
        return 2;
    std::string name = argv[0];
    name = name.substr(name.rfind('/') + 1);
    long long ms = startMs();
    FILE* out = std::fopen(record, "a");
    if (!out)
        return 3;
    std::fprintf(out, "%s\t%d\t%lld\t%d\t%s\n", name.c_str(), static_cast<int>(getpid()), ms, argc - 1,
                 argc > 1 ? argv[1] : "");
    std::fclose(out);
    for (;;)
        pause();
}
