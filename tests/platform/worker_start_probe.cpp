// Starts as every worker starts (settings, data folder, parent, lock, the
// wait for a connection), then ends with 0.
#include "platform/worker.h"

int main(int argc, char** argv) {
    platform::startWorker("TunescoutProbe", argc, argv);
    return 0;
}
