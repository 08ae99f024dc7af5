// Stands in for a worker in the desktop program's tests. Appends one line
// "<program name> TAB <pid> TAB <monotonic ms> TAB <argument count> TAB <first argument>"
// to the file named by TUNESCOUT_STAND_IN_RECORD, then waits until it is ended.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* record = std::getenv("TUNESCOUT_STAND_IN_RECORD");
    if (!record)
        return 2;
    std::string name = argv[0];
    name = name.substr(name.rfind('/') + 1);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    FILE* out = std::fopen(record, "a");
    if (!out)
        return 3;
    std::fprintf(out, "%s\t%d\t%lld\t%d\t%s\n", name.c_str(), static_cast<int>(getpid()), ms, argc - 1,
                 argc > 1 ? argv[1] : "");
    std::fclose(out);
    for (;;)
        pause();
}
