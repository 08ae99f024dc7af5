// TunescoutGet: the window-less get worker. It retrieves the wanted Preview and
// Full copies of located items into the data folder given as its one argument.

#include "get/download_thread.h"
#include "keep/keeper.h"

#include "manual/help_texts.h"
#include "platform/command_line.h"
#include "platform/worker.h"
#include "store/store.h"

int main(int argc, char** argv) {
    platform::answerStandardOptions("TunescoutGet", manual::helpText("TunescoutGet"), argc, argv);
    std::string dataFolder = platform::startWorker("TunescoutGet", argc, argv);
    store::CreateFolderChain(dataFolder);
    store::PrepareStore(1);
    // Full copies retrieved before the music folder was there take their place beside the downloads.
    platform::startThread([dataFolder] { keep::KeepMissingCopies(dataFolder); });
    platform::startThread([dataFolder] { get::DownloadThread(dataFolder).run(); });
    platform::idleForever();
}
