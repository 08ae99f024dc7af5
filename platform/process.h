#pragma once
// Child processes, started with an argument vector (never through a shell).

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class Process {
public:
    // Starts program with args (args[0] is not the program: it is added), in
    // this process's environment with the NAME=value entries of extraEnvironment
    // put in place of any of the same name.
    // Returns nullopt when the program cannot be started.
    static std::optional<Process> start(const std::string& program, const std::vector<std::string>& args,
                                        const std::vector<std::string>& extraEnvironment = {});

    Process(Process&& other) noexcept;
    Process& operator=(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();  // terminates a child that still runs

    pid_t pid() const { return pid_; }
    // True while the child runs; reaps it once it has ended.
    bool running();
    // Kills the child and reaps it; exitCode() then gives the signal as -signal.
    void terminate();
    // Waits for the end; returns the exit code (or -signal).
    int wait();
    std::optional<int> exitCode() const { return exitCode_; }

private:
    explicit Process(pid_t pid) : pid_(pid) {}
    void record(int status);

    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace platform
