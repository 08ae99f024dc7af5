/*
 * Prepares a worker process and gives it a few thread helpers. startWorker runs the steps in a
 * fixed order: settings, data folder, tie to the parent, single-instance lock, internet
 * connection. The lock comes before the connection, so a second copy gives up at once and does not
 * wait for the network first. The starting program passes its process id through an environment
 * entry, which the worker compares with its real parent.
 */
#include "platform/worker.h"

#include "platform/connectivity.h"
#include "platform/device_fs.h"
#include "platform/instance_lock.h"
#include "platform/pause.h"
#include "platform/settings.h"
#include "platform/trace.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <functional>
#include <sys/prctl.h>
#include <csignal>
#include <unistd.h>

namespace platform {

std::optional<std::string> workerDataFolder(int argc, char** argv, std::string& error) {
    if (argc < 2) {
        error = "usage: " + std::string(argc > 0 ? argv[0] : "worker") + " \"<data folder>\"";
        return std::nullopt;
    }
    std::string folder;
    // Quotes are removed before the length is measured, so they do not count towards the 259
    // characters.
    for (const char* p = argv[1]; *p; ++p)
        if (*p != '"')
            folder += *p;
    if (folder.size() > 259) {
        error = "the data folder is longer than 259 characters";
        return std::nullopt;
    }
    // An empty host path is how hostPath reports a folder that cannot be mapped into the device
    // root.
    if (hostPath(folder).empty()) {
        error = "the data folder must not leave the device root (\"..\")";
        return std::nullopt;
    }
    return folder;
}

namespace {

constexpr const char* kParentVariable = "TUNESCOUT_PARENT_PID";

// The parent named by the starting program; nullopt when none is named.
std::optional<pid_t> namedParent() {
    const char* text = std::getenv(kParentVariable);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    // strtol reports overflow only through errno, so it has to be cleared first. Text such as
    // "12x", an id of 1 or less and one above INT_MAX all count as no named parent.
    errno = 0;
    long pid = std::strtol(text, &end, 10);
    if (*end != '\0' || errno != 0 || pid <= 1 || pid > INT_MAX)
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

}  // namespace

std::string parentProcessEntry() { return std::string(kParentVariable) + "=" + std::to_string(getpid()); }

void endWithParent() {
    // With no named parent the current one is taken, so a parent that ended before this line goes
    // unnoticed.
    pid_t parent = namedParent().value_or(getppid());
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Checked after arming: a parent that ended before, even before this
    // program was loaded, has left this process to another parent.
    if (getppid() != parent)
        std::_Exit(0);
}

bool holdSingleInstanceLock(const std::string& program, const std::string& dataFolder, std::string* problem) {
    InstanceLock lock(instanceName(program, dataFolder));
    // Only a failure fills problem. When another process holds the lock it stays untouched, and
    // startWorker reads an empty problem as "another copy is working".
    if (lock.status() == InstanceLock::Status::Failed && problem)
        *problem = lock.path().empty() ? "no private folder for the lock: " + lock.problem()
                                       : "the lock " + lock.path() + " cannot be made: " + lock.problem();
    if (lock.status() != InstanceLock::Status::Taken)
        return false;
    // The lock object is local, so its hold has to be extended here to outlast this function.
    lock.keepUntilExit();
    return true;
}

void removeSingleInstanceLock(const std::string& program, const std::string& dataFolder) {
    removeFreeLock(instanceName(program, dataFolder));
}

}  // namespace platform

namespace platform {

void waitForInternetConnection() {
    int attempts = 0;
    for (;;) {
        int result = connectToInternet(kConnectTimeoutMs);
        if (result == 0)
            return;
        trace("Not connected to Internet (%x).\n", static_cast<unsigned>(result));
        ++attempts;
        sleepMs(attempts * 60000L);
        // Tested after the pause, so the eleventh failure still waits 11 * 60000 ms before the
        // count starts again at one minute.
        if (attempts > 10)
            attempts = 0;
    }
}

std::string startWorker(const char* program, int argc, char** argv) {
    settings();  // a bad setting ends the program here, before any work
    std::string error;
    std::optional<std::string> dataFolder = workerDataFolder(argc, argv, error);
    if (!dataFolder) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        std::exit(2);
    }
    // Done before the lock is taken, so a worker whose parent is already gone ends without
    // claiming the folder.
    endWithParent();
    std::string problem;
    if (!holdSingleInstanceLock(program, *dataFolder, &problem)) {
        if (problem.empty())
            problem = "another copy is already working on this data folder";
        std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
        std::exit(1);
    }
    waitForInternetConnection();
    return *dataFolder;
}

bool startThread(std::function<void()> body) {
    try {
        // The thread is detached and nobody joins it, so body must own, or outlive with the
        // process, whatever it uses. Only a failure to create the thread is caught here; an
        // exception that leaves body ends the process.
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void idleForever() {
    // On Linux a thread id given to PRIO_PROCESS changes that thread alone, so the other threads
    // keep their priority.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace platform
