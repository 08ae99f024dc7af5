// Inserts music rows into the store of the device in the environment, as a
// second program sharing the database would. Usage: store_writer <prefix> <count>.
// Retries an insert that fails, as the workers retry on their next pass.
#include "store/store.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_writer <prefix> <count>\n");
        return 2;
    }
    std::string prefix = argv[1];
    int count = std::atoi(argv[2]);
    store::PrepareStore(1);
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        int id = 0, existed = 0;
        while (!store::InsertMusic(1, 0, 2, prefix + std::to_string(i), "t", 1, "d", 6, id, existed)) {
            if (++failures > 10000)
                return 1;
        }
    }
    std::printf("failures %d\n", failures);
    return 0;
}
