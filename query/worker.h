#pragma once
// The query worker's two threads: the loader keeps the query list filled with
// unprocessed queries, the search thread searches them one at a time.

#include "query/service_client.h"

#include <string>

namespace query {

// One pass of the loader: reloads the list when nothing in it is pending, with
// the unprocessed searches and those a source owes a pass now.
// True when it reloaded.
bool LoadWhenIdle();

// What the search thread keeps of the services that answer today, for the
// worker's life: their cool-downs.
struct Services {
    ServiceState archive{"Archive"};
    ServiceState openverse{"Openverse"};
};

// Searches the first pending query of the list and records the outcome;
// false when nothing was pending.
bool SearchNextQuery(const std::string& dataFolder, Services& services);

// The thread bodies; they run until the process ends, or until a fault ends them.
void LoaderThread();
void SearchThread(const std::string& dataFolder);

// Creates the data folder, prepares the store, starts both threads and idles
// for ever.
[[noreturn]] void RunWorker(const std::string& dataFolder);

}  // namespace query
