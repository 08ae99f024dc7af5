#pragma once
// What both window-less workers do before their own work: take their one
// argument, tie their life to the program that started them and refuse to run
// twice on one data folder.

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The data folder from the command line: argument 1 with every double quote
// removed (an empty one stands for the device root). nullopt (and a one-line
// error) when it is missing, longer than 259 characters or leaves the device
// root ("..").
std::optional<std::string> workerDataFolder(int argc, char** argv, std::string& error);

// The environment entry a program adds when it starts a worker: its own
// process id, which the worker checks its parent against. A worker started
// without it takes its parent at the time it asks.
std::string parentProcessEntry();

// Ends this process when the process that started it ends, also when that one
// ended before the worker could ask: then the worker's parent is no longer the
// one named by the environment entry above.
void endWithParent();

// Holds an exclusive lock named after the program and the data folder for the
// life of the process. False when another process holds it already, or when
// the lock cannot be had: then problem, when given, says in one line why (no
// private folder for it, or what is wrong with the file in its place).
bool holdSingleInstanceLock(const std::string& program, const std::string& dataFolder,
                            std::string* problem = nullptr);
// Removes that lock's file once no process holds it: a worker that was
// killed leaves it behind.
void removeSingleInstanceLock(const std::string& program, const std::string& dataFolder);

constexpr int kConnectTimeoutMs = 20000;

// Waits until an internet connection can be made: after each failed attempt
// 1, 2, ..., 11 minutes (scaled by TUNESCOUT_TIME_SCALE), then 1 again.
void waitForInternetConnection();

// Everything a worker does before its own work: reads the settings, takes the
// data folder from the command line, ties its life to its parent, refuses a
// second copy on the same folder and waits for a connection. Returns the data
// folder; on bad input prints one line naming the program and exits (2 for
// the command line, 1 for a second copy or a lock that cannot be had).
std::string startWorker(const char* program, int argc, char** argv);

// Starts a thread that runs body to its end on its own; false when the
// thread cannot be created (the worker then goes on without it).
bool startThread(std::function<void()> body);

// Lowers the calling thread below normal priority and keeps the process
// alive for ever in steps of one second.
[[noreturn]] void idleForever();

}  // namespace platform
