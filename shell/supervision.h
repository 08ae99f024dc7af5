#pragma once
// Keeps the two workers running: the supervision tick starts each one that is
// not running, the query worker first and the get worker two seconds later,
// without ever blocking the window.

#include <QObject>
#include <QTimer>

#include <optional>

namespace platform {
class Process;
}

namespace shell {

constexpr const char* kQueryWorker = "TunescoutQuery";
constexpr const char* kGetWorker = "TunescoutGet";

// Starts worker name from the module folder with the data folder as its one
// argument, unless the copy in record still runs. True when it runs afterwards.
bool ensureWorkerRunning(const char* name, std::optional<platform::Process>& record);
// Ends the worker in record at once, if there is one; the record is cleared.
void terminateWorker(std::optional<platform::Process>& record);

class Supervisor : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimerId = 1327;
    static constexpr int kFirstPeriodMs = 5000;
    static constexpr int kPeriodMs = 10000;
    static constexpr int kGetWorkerDelayMs = 2000;

    Supervisor();
    // Starts the timer with its first period.
    void start(int firstPeriodMs = kFirstPeriodMs);
    // One tick: unless searching is suspended, the query worker now and the get
    // worker kGetWorkerDelayMs later; then the next tick in kPeriodMs.
    void tick();
    // Stops the ticks and ends both workers.
    void stopAndTerminateWorkers();
    bool isActive() const { return timer_.isActive() || getDelay_.isActive(); }

Q_SIGNALS:
    // A tick is complete: both workers had their turn (or searching was
    // suspended) and the next tick is set.
    void tickEnded();

private:
    void startGetWorker();

    QTimer timer_;
    QTimer getDelay_;
};

}  // namespace shell
