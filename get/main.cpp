// TunescoutGet: the window-less get worker. It retrieves the wanted Preview and
// Full copies of located items into the data folder given as its one argument.

#include "get/download_thread.h"

#include "platform/worker.h"
#include "store/store.h"

#include <thread>

int main(int argc, char** argv) {
    std::string dataFolder = platform::startWorker("TunescoutGet", argc, argv);
    store::CreateFolderChain(dataFolder);
    store::PrepareStore(1);
    std::thread downloads([dataFolder] { get::DownloadThread(dataFolder).Run(); });
    downloads.detach();
    platform::idleForever();
}
