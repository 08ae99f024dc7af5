#pragma once
// One desktop program per user and device: a lock in the user's private
// runtime folder named after the user and the device root, and a local socket
// on which the running copy brings its main window to the front when a later
// start asks it to.

#include "platform/instance_lock.h"

#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;

namespace window {
class MainWindowBase;
}

namespace shell {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        Alone,            // this copy holds the lock: go on
        OtherCameToFront, // another copy's window came to the front: end
        NoAnswer,         // another copy holds the lock, its window never answered: end
        Failed,           // the lock file cannot be made: end
    };

    // How long a later start waits for the running copy's window, which
    // stands only once that copy's database is ready; and how often it asks.
    static constexpr int kWindowWaitMs = 5000;
    static constexpr int kAskEveryMs = 250;

    SingleInstance();
    ~SingleInstance() override;

    // Takes the lock. While another copy holds it, asks that copy's window to
    // come to the front, at once and then every kAskEveryMs, for up to
    // kWindowWaitMs; the lock is taken after all when that copy ends meanwhile.
    Outcome check();
    // From now on a later start that asks brings window to the front.
    void answerLaterStarts(window::MainWindowBase& window);

    // Where the lock and the socket are: named after the user and the device
    // root. The socket path is empty without a private runtime folder.
    static QString socketPath();
    static std::string lockName();

private:
    void answer(window::MainWindowBase* window);

    std::optional<platform::InstanceLock> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace shell
