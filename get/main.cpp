// TunescoutGet: the window-less get worker. It retrieves the wanted Preview and
// Full copies of located items into the data folder given as its one argument.

#include "get/download_thread.h"

#include "platform/settings.h"
#include "platform/worker.h"
#include "store/store.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

int main(int argc, char** argv) {
    std::string error;
    std::optional<std::string> dataFolder = platform::workerDataFolder(argc, argv, error);
    if (!dataFolder) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    platform::settings();  // a bad setting ends the program here, before any work
    platform::endWithParent();
    if (!platform::holdSingleInstanceLock("TunescoutGet", *dataFolder)) {
        std::fprintf(stderr, "TunescoutGet already runs on the data folder \"%s\"\n", dataFolder->c_str());
        return 1;
    }
    platform::waitForInternetConnection();

    store::CreateFolderChain(*dataFolder);
    store::PrepareStore(1);
    std::thread downloads([folder = *dataFolder] { get::DownloadThread(folder).Run(); });
    downloads.detach();

    // The main thread only keeps the process alive; it yields to the download thread.
    setpriority(PRIO_PROCESS, 0, 5);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
