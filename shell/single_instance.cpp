#include "shell/single_instance.h"

#include "shell/shell_state.h"

#include "platform/pause.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>

namespace shell {
namespace {

constexpr const char* kProgram = "Tunescout";
const QByteArray kFrontRequest = "front\n";
const QByteArray kFrontAnswer = "ok\n";
constexpr int kFrontRequestLimit = 64;
constexpr int kAnswerWaitMs = 2000;
constexpr int kAttemptDelaysMs[] = {0, 250};

// True when the copy listening at path brought its window to the front.
bool askToComeToFront(const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kAnswerWaitMs))
        return false;
    socket.write(kFrontRequest);
    if (!socket.waitForBytesWritten(kAnswerWaitMs))
        return false;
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
    return QString::fromStdString(platform::runtimeFolder() + "/" + lockName() + ".socket");
}

SingleInstance::Outcome SingleInstance::check() {
    lock_.emplace(lockName());
    switch (lock_->status()) {
    case platform::InstanceLock::Status::Taken:
        return Outcome::Alone;
    case platform::InstanceLock::Status::Failed:
        std::fprintf(stderr, "Tunescout: the single-instance lock %s cannot be made\n", lock_->path().c_str());
        lock_.reset();
        return Outcome::Failed;
    case platform::InstanceLock::Status::HeldElsewhere:
        break;
    }
    lock_.reset();
    for (int delay : kAttemptDelaysMs) {
        platform::sleepMs(delay);
        if (askToComeToFront(socketPath()))
            return Outcome::OtherCameToFront;
    }
    return Outcome::FurtherInstance;
}

void SingleInstance::answerLaterStarts() {
    if (server_)
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock holder owns the name: a socket left by a copy that died is its to replace.
    // A further copy only answers while no other socket is there.
    if (lock_)
        QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath()))
        return;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

void SingleInstance::answer() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, peer, [peer] {
            // Only the one request is understood; anything else ends the connection.
            if (!peer->canReadLine()) {
                if (peer->bytesAvailable() > kFrontRequestLimit)
                    peer->abort();
                return;
            }
            if (peer->readLine(kFrontRequestLimit) == kFrontRequest) {
                front();
                peer->write(kFrontAnswer);
                peer->flush();
            }
            peer->disconnectFromServer();
        });
    }
}

}  // namespace shell
