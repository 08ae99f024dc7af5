/*
 * Lets one copy of the program go on for each lock name and turns a later start into a request to
 * the copy already running. check() comes first: it tries the lock and, while another copy holds
 * it, sends a one-line request over a local socket until there is an answer, a free lock or the
 * deadline. answerLaterStarts() is the other end: once a window exists, the lock holder listens on
 * the same path and answers requests there. Both ends build the path from lockName(), so lock and
 * socket belong together.
 */
#include "shell/single_instance.h"

#include "window/main_window_base.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <chrono>
#include <cstdio>
#include <thread>

namespace shell {

namespace {

constexpr const char* kProgram = "Tunescout";
const QByteArray kFrontRequest = "front\n";
const QByteArray kFrontAnswer = "ok\n";
constexpr int kFrontRequestLimit = 64;
constexpr int kAnswerWaitMs = 2000;

// True when the copy listening at path brought its window to the front.
bool askToComeToFront(const QString& path) {
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    socket.write(kFrontRequest);
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
        return false;
    // The answer may come in pieces, so reading goes on until three bytes are there or a wait
    // brings nothing more; a shorter answer counts as none.
    QByteArray answer;
    while (answer.size() < kFrontAnswer.size() && socket.waitForReadyRead(kAnswerWaitMs))
        answer += socket.readAll();
    return answer.startsWith(kFrontAnswer);
}

}  // namespace

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
}

std::string SingleInstance::lockName() { return platform::instanceName(kProgram, "\\"); }

QString SingleInstance::socketPath() {
    std::optional<std::string> folder = platform::runtimeFolder();
    return folder ? QString::fromStdString(*folder + "/" + lockName() + ".socket") : QString();
}

SingleInstance::Outcome SingleInstance::check() {
    // Waited for in real time: the other copy's start is not a pause of this one.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWindowWaitMs);
    for (;;) {
        // Each round tries the lock anew, so this copy gets it if the other one has ended since
        // the last round.
        lock_.emplace(lockName());
        switch (lock_->status()) {
        case platform::InstanceLock::Status::Taken:
            // lock_ stays filled from here on: the lock lasts as long as this object, and
            // answerLaterStarts() listens only when it is set.
            return Outcome::Alone;
        case platform::InstanceLock::Status::Failed:
            if (lock_->path().empty())
                std::fprintf(stderr, "Tunescout: no private folder for the single-instance lock: %s\n",
                             lock_->problem().c_str());
            else
                std::fprintf(stderr, "Tunescout: the single-instance lock %s cannot be made: %s\n",
                             lock_->path().c_str(), lock_->problem().c_str());
            lock_.reset();
            return Outcome::Failed;
        case platform::InstanceLock::Status::HeldElsewhere:
            break;
        }
        lock_.reset();
        if (askToComeToFront(socketPath()))
            return Outcome::OtherCameToFront;
        // The deadline is looked at after a request, so at least one is made. One request can
        // itself wait up to 2000 ms in each of its steps, so the whole check may last longer than
        // kWindowWaitMs.
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "Tunescout: another copy is running on this device, but its window does not answer\n");
            return Outcome::NoAnswer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kAskEveryMs));
    }
}

void SingleInstance::answerLaterStarts(window::MainWindowBase& window) {
    // Without the lock, removing the socket below would cut off the copy that does hold it.
    if (server_ || !lock_)
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock holder owns the name: a socket left by a copy that died is its to replace.
    QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath()))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this, target = QPointer(&window)] { answer(target); });
}

void SingleInstance::answer(window::MainWindowBase* window) {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, peer, [peer, target = QPointer(window)] {
            // Only the one request is understood; anything else ends the connection.
            if (!peer->canReadLine()) {
                // A request may arrive in pieces: up to 64 bytes without a line end are waited
                // for, more drop the connection.
                if (peer->bytesAvailable() > kFrontRequestLimit)
                    peer->abort();
                return;
            }
            if (peer->readLine(kFrontRequestLimit) == kFrontRequest) {
                if (target)
                    target->front();
                peer->write(kFrontAnswer);
                peer->flush();
            }
            peer->disconnectFromServer();
        });
    }
}

}  // namespace shell
