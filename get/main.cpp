// TunescoutGet: the window-less get worker. It retrieves the wanted Preview and
// Full copies of located items into the data folder given as its one argument.

#include "get/download_thread.h"

#include "platform/device_fs.h"
#include "platform/settings.h"
#include "platform/worker.h"
#include "store/store.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <thread>

int main(int argc, char** argv) {
    platform::settings();  // a bad setting ends the program here, before any work
    std::string error;
    std::optional<std::string> dataFolder = platform::workerDataFolder(argc, argv, error);
    if (!dataFolder) {
        std::fprintf(stderr, "TunescoutGet: %s\n", error.c_str());
        return 2;
    }
    if (platform::hostPath(*dataFolder).empty()) {
        std::fprintf(stderr, "TunescoutGet: the data folder must not leave the device root (\"..\")\n");
        return 2;
    }
    platform::endWithParent();
    if (!platform::holdSingleInstanceLock("TunescoutGet", *dataFolder)) {
        std::fprintf(stderr, "TunescoutGet: another copy is already working on this data folder\n");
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
