#pragma once
// Keeps the two workers running: the supervision tick starts each one that is
// not running, the query worker first and the get worker two seconds later,
// without ever blocking the window. Only the supervisor starts and ends them;
// the search dialog asks it to suspend searching.

#include "ui/search_dialog.h"

#include "platform/process.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace shell {

constexpr const char* kQueryWorker = "TunescoutQuery";
constexpr const char* kGetWorker = "TunescoutGet";

// Starts worker name from the module folder (the running program's host
// folder) with the data folder as its one argument, unless the copy in record
// still runs. True when it runs afterwards.
bool ensureWorkerRunning(const QString& moduleFolder, const char* name, std::optional<platform::Process>& record);
// Ends the worker in record at once, if there is one; the record is cleared.
void terminateWorker(std::optional<platform::Process>& record);

class Supervisor : public QObject, public ui::SearchSuspension {
    Q_OBJECT
public:
    static constexpr int kTimerId = 1327;
    static constexpr int kFirstPeriodMs = 5000;
    static constexpr int kPeriodMs = 10000;
    static constexpr int kGetWorkerDelayMs = 2000;

    // The workers start from moduleFolder.
    explicit Supervisor(QString moduleFolder);
    // Starts the timer with its first period.
    void start(int firstPeriodMs = kFirstPeriodMs);
    // One tick: unless searching is suspended, the query worker now and the get
    // worker kGetWorkerDelayMs later; then the next tick in kPeriodMs.
    void tick();
    // Stops the ticks and ends both workers.
    void stopAndTerminateWorkers();
    bool isActive() const { return timer_.isActive() || getDelay_.isActive(); }

    // Suspended: both workers end at once and no tick starts them until the
    // suspension is lifted; lifting it starts nothing itself.
    bool searchSuspended() const override { return suspended_; }
    void suspendSearch(bool suspended) override;

    // The last started copy of each worker; empty until the first start.
    std::optional<platform::Process>& queryWorker() { return queryWorker_; }
    std::optional<platform::Process>& getWorker() { return getWorker_; }

Q_SIGNALS:
    // A tick is complete: both workers had their turn (or searching was
    // suspended) and the next tick is set.
    void tickEnded();

private:
    void startGetWorker();

    QString moduleFolder_;
    QTimer timer_;
    QTimer getDelay_;
    std::optional<platform::Process> queryWorker_;
    std::optional<platform::Process> getWorker_;
    bool suspended_ = false;
};

}  // namespace shell
