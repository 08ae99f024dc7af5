/*
 * Starts the two workers, replaces one that a tick finds ended, and ends both when searching is
 * suspended or the program stops. Two timers pass control to each other: timer_ leads to tick(),
 * which starts the query worker and sets getDelay_, and that leads to startGetWorker(), which sets
 * timer_ again. Both steps look at suspended_, so the ticks go on during a suspension but start
 * nothing.
 */
#include "shell/supervision.h"

#include "window/template_dialog.h"

#include "platform/process.h"
#include "platform/worker.h"
#include "store/storage.h"

namespace shell {

bool ensureWorkerRunning(const QString& moduleFolder, const char* name, std::optional<platform::Process>& record) {
    if (record && record->running())
        return true;
    record.reset();
    // The data folder is passed as one argument of its own, so it needs no quotes.
    std::string program = moduleFolder.toStdString() + "/" + name;
    // A failed start leaves the record empty, so the next tick tries again.
    record = platform::Process::start(program, {store::GetDataFolder()}, {platform::parentProcessEntry()});
    return record.has_value();
}

void terminateWorker(std::optional<platform::Process>& record) {
    if (record)
        record->terminate();
    record.reset();
}

Supervisor::Supervisor(QString moduleFolder) : moduleFolder_(std::move(moduleFolder)) {
    // Single-shot, as each step sets the next one: a full round takes 2000 + 10000 = 12000 ms
    // before scaling.
    timer_.setSingleShot(true);
    getDelay_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Supervisor::tick);
    connect(&getDelay_, &QTimer::timeout, this, &Supervisor::startGetWorker);
}

void Supervisor::start(int firstPeriodMs) { timer_.start(window::scaledInterval(firstPeriodMs)); }

void Supervisor::tick() {
    // tick() can also be called directly; stopping the pending timer keeps a second round from
    // starting alongside.
    timer_.stop();
    if (suspended_) {
        timer_.start(window::scaledInterval(kPeriodMs));
        emit tickEnded();
        return;
    }
    ensureWorkerRunning(moduleFolder_, kQueryWorker, queryWorker_);
    getDelay_.start(window::scaledInterval(kGetWorkerDelayMs));
}

void Supervisor::startGetWorker() {
    // Searching may have been suspended during the delay: then nothing starts.
    if (!suspended_)
        ensureWorkerRunning(moduleFolder_, kGetWorker, getWorker_);
    timer_.start(window::scaledInterval(kPeriodMs));
    emit tickEnded();
}

void Supervisor::suspendSearch(bool suspended) {
    suspended_ = suspended;
    if (!suspended)
        return;
    terminateWorker(queryWorker_);
    terminateWorker(getWorker_);
}

void Supervisor::stopAndTerminateWorkers() {
    timer_.stop();
    // A delay still running would start the get worker again after it was ended below.
    getDelay_.stop();
    terminateWorker(queryWorker_);
    terminateWorker(getWorker_);
    // The killed workers could not remove their locks' files themselves.
    for (const char* name : {kQueryWorker, kGetWorker})
        platform::removeSingleInstanceLock(name, store::GetDataFolder());
}

}  // namespace shell
