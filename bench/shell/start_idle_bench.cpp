// The installed desktop program on the offscreen platform: how long from its
// start until its main window is shown, and, with both workers running and
// nothing to do, how much of a core each of the three programs uses and its
// peak memory. The web services are the fake one with nothing to find.
//
//   start_idle_bench [IDLE_SECONDS]    (default 60)
//
// Goals: shown within 0.5 s; idle below 0.5 % of a core.

#include "cpu_time.h"
#include "fake_web.h"
#include "processes.h"
#include "temp_device.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStarts = 5;
constexpr const char* kShownLine = "Tunescout: the main window is shown";

// A child whose standard error comes through a pipe, so its trace lines are
// seen as they are written. The pipe is drained all along: a full pipe would
// stop the programs that write into it.
class Child {
public:
    explicit Child(const std::string& program) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        err_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (err_ >= 0)
            close(err_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // Reads what came on standard error for up to ms; true once a line
    // holding text has come (now or before).
    bool drain(int ms, const std::string& text = {}) {
        pollfd p{err_, POLLIN, 0};
        auto deadline = Clock::now() + std::chrono::milliseconds(ms);
        while (!seen(text)) {
            int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (left <= 0 || poll(&p, 1, left) <= 0)
                break;
            char buffer[4096];
            ssize_t n = read(err_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            output_.append(buffer, static_cast<size_t>(n));
        }
        return seen(text);
    }

private:
    bool seen(const std::string& text) const { return !text.empty() && output_.find(text) != std::string::npos; }

    pid_t pid_ = -1;
    int err_ = -1;
    std::string output_;
};

// VmHWM of /proc/pid/status in MB, or -1.
double peakMemoryMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    int idleSeconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (argc > 2 || idleSeconds <= 0) {
        std::fprintf(stderr, "usage: start_idle_bench [IDLE_SECONDS]\n");
        return 2;
    }
    testsupport::TempDevice device;
    testsupport::FakeWeb web;
    std::string folder = device.host("\\Program Files\\Tunescout");
    std::string install = std::string(CMAKE_COMMAND) + " --install '" + testsupport::buildDir() + "' --prefix '" +
                          folder + "' > /dev/null";
    if (std::system(install.c_str()) != 0) {
        std::fprintf(stderr, "start_idle_bench: cannot install the build into %s\n", folder.c_str());
        return 1;
    }
    std::string runtime = testsupport::makeTempFolder("tunescout-runtime");
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"TUNESCOUT_DEVICE_ROOT", device.root()}, {"TUNESCOUT_STORAGE_CARDS", ""},
             {"TUNESCOUT_TIME_SCALE", "1"}, {"TUNESCOUT_TRACE", "1"}, {"TUNESCOUT_YOUTUBE_URL", web.base()},
             {"TUNESCOUT_GOOGLE_URL", web.base()}, {"TUNESCOUT_ARCHIVE_URL", web.base()},
             {"TUNESCOUT_OPENVERSE_URL", web.base()}, {"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime},
             {"TUNESCOUT_MUSIC_DIR", ""}})
        setenv(name.c_str(), value.c_str(), 1);

    // Starts: the first makes the database, the later ones find it.
    std::vector<double> shown;
    std::optional<Child> program;
    for (int i = 0; i < kStarts; ++i) {
        program.reset();
        auto start = Clock::now();
        program.emplace(folder + "/Tunescout");
        if (program->pid() < 0 || !program->drain(30000, kShownLine)) {
            std::fprintf(stderr, "start_idle_bench: no \"%s\" line within 30 s\n", kShownLine);
            return 1;
        }
        shown.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::vector<double> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    std::printf("start to main window shown: first start %.3f s, median of %d starts %.3f s (goal 0.5 s)\n",
                shown.front(), kStarts, sorted[sorted.size() / 2]);

    // The last start runs on: its workers start 5 s and 7 s after it, then
    // settle (connection, store) before the idle time is measured.
    std::map<std::string, pid_t> pids{{"Tunescout", program->pid()}};
    auto waitedFor = Clock::now() + std::chrono::seconds(60);
    while (pids.size() < 3 && Clock::now() < waitedFor) {
        program->drain(200);
        for (const char* worker : {"TunescoutQuery", "TunescoutGet"})
            if (std::vector<pid_t> p = testsupport::processesOf(folder + "/" + worker); p.size() == 1)
                pids[worker] = p.front();
    }
    if (pids.size() < 3) {
        std::fprintf(stderr, "start_idle_bench: the workers did not start\n");
        return 1;
    }
    program->drain(10000);
    std::map<std::string, double> before;
    for (const auto& [name, pid] : pids)
        before[name] = testsupport::cpuSeconds(pid);
    auto idleStart = Clock::now();
    program->drain(idleSeconds * 1000);
    double idle = std::chrono::duration<double>(Clock::now() - idleStart).count();
    std::printf("idle over %.0f s with both workers running (goal below 0.5 %% of a core):\n", idle);
    for (const char* name : {"Tunescout", "TunescoutQuery", "TunescoutGet"}) {
        pid_t pid = pids[name];
        double used = testsupport::cpuSeconds(pid) - before[name];
        std::printf("  %-15s CPU %6.3f %% of a core   peak memory (VmHWM) %7.1f MB\n", name, 100 * used / idle,
                    peakMemoryMb(pid));
    }
    program.reset();
    testsupport::removeTree(runtime);
    return 0;
}
