#pragma once
// What both window-less workers do before their own work: take their one
// argument, tie their life to the program that started them and refuse to run
// twice on one data folder.

#include <optional>
#include <string>

namespace platform {

// The data folder from the command line: argument 1 with every double quote
// removed (an empty one stands for the device root). nullopt (and a one-line
// error) when it is missing or longer than 259 characters.
std::optional<std::string> workerDataFolder(int argc, char** argv, std::string& error);

// Ends this process when the process that started it ends.
void endWithParent();

// Holds an exclusive lock named after the program and the data folder for the
// life of the process. False when another process holds it already.
bool holdSingleInstanceLock(const std::string& program, const std::string& dataFolder);

constexpr int kConnectTimeoutMs = 20000;

// Waits until an internet connection can be made: after each failed attempt
// 1, 2, ..., 11 minutes (scaled by TUNESCOUT_TIME_SCALE), then 1 again.
void waitForInternetConnection();

}  // namespace platform
