#pragma once
// One desktop program per user and device: a lock in the runtime folder named
// after the user and the device root, and a local socket on which the running
// copy brings its main window to the front when a later start asks it to.

#include "platform/instance_lock.h"

#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;

namespace shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Alone,            // this copy holds the lock: go on
        FurtherInstance,  // another copy holds it but no window answered: go on
        OtherCameToFront, // another copy's window came to the front: end
        Failed,           // the lock file cannot be made: end
    };

    SingleInstance();
    ~SingleInstance() override;

    // Takes the lock. When another copy holds it, asks that copy's window to
    // come to the front, at once and again 250 ms later.
    Outcome check();
    // From now on a later start that asks brings the main window to the front.
    void answerLaterStarts();

    // Where the lock and the socket are: named after the user and the device root.
    static QString socketPath();
    static std::string lockName();

private:
    void answer();

    std::optional<platform::InstanceLock> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace shell
