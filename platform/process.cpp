/*
 * Starts a child process and owns it until it has been reaped. The pid and the optional exit code
 * together hold the state: a positive pid without a code means the child still has to be waited
 * for. Polling, waiting and terminating all store the code once, and later calls rely on it
 * instead of the pid.
 */
#include "platform/process.h"

#include <csignal>
#include <string_view>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// The result borrows its pointers from environ and extra, so both must stay unchanged until the
// spawn is done. Inherited entries with a name in extra are left out, so the new value replaces
// the old.
std::vector<char*> environmentWith(const std::vector<std::string>& extra) {
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& entry : extra)
            replaced = replaced || nameOf(*e) == nameOf(entry);
        if (!replaced)
            envp.push_back(*e);
    }
    for (const std::string& entry : extra)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    return envp;
}

}  // namespace

std::optional<Process> Process::start(const std::string& program, const std::vector<std::string>& args,
                                      const std::vector<std::string>& extraEnvironment) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    std::vector<char*> envp = environmentWith(extraEnvironment);
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return std::nullopt;
    return Process(pid);
}

// Clearing the source's pid keeps its destructor from killing the child that now belongs here.
Process::Process(Process&& other) noexcept : pid_(other.pid_), exitCode_(other.exitCode_) { other.pid_ = -1; }

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        if (pid_ > 0 && !exitCode_)
            terminate();
        pid_ = other.pid_;
        exitCode_ = other.exitCode_;
        other.pid_ = -1;
    }
    return *this;
}

Process::~Process() {
    if (pid_ > 0 && !exitCode_)
        terminate();
}

void Process::record(int status) {
    // An exit with 3 is stored as 3, a death by SIGKILL (signal 9) as -9.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

bool Process::running() {
    if (pid_ <= 0 || exitCode_)
        return false;
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0)
        return true;
    if (r == pid_)
        record(status);
    else
        exitCode_ = -1;
    return false;
}

void Process::terminate() {
    if (pid_ <= 0 || exitCode_)
        return;
    kill(pid_, SIGKILL);
    // Waiting after the kill reaps the child, so no zombie remains.
    wait();
}

int Process::wait() {
    if (pid_ <= 0)
        return -1;
    if (!exitCode_) {
        int status = 0;
        if (waitpid(pid_, &status, 0) == pid_)
            record(status);
        else
            exitCode_ = -1;
    }
    return *exitCode_;
}

}  // namespace platform
