// TunescoutQuery: the window-less query worker. Its one argument is the data
// folder; it searches every unprocessed query and records the items found.

#include "query/worker.h"

#include "manual/help_texts.h"
#include "platform/command_line.h"
#include "platform/worker.h"

int main(int argc, char** argv) {
    platform::answerStandardOptions("TunescoutQuery", manual::helpText("TunescoutQuery"), argc, argv);
    query::RunWorker(platform::startWorker("TunescoutQuery", argc, argv));
}
