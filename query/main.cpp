// TunescoutQuery: the window-less query worker. Its one argument is the data
// folder; it searches every unprocessed query and records the items found.

#include "query/worker.h"

#include "platform/settings.h"
#include "platform/worker.h"

#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    platform::settings();
    std::string error;
    std::optional<std::string> dataFolder = platform::workerDataFolder(argc, argv, error);
    if (!dataFolder) {
        std::fprintf(stderr, "TunescoutQuery: %s\n", error.c_str());
        return 2;
    }
    platform::endWithParent();
    if (!platform::holdSingleInstanceLock("TunescoutQuery", *dataFolder)) {
        std::fprintf(stderr, "TunescoutQuery: another copy is already working on this data folder\n");
        return 1;
    }
    platform::waitForInternetConnection();
    query::RunWorker(*dataFolder);
}
