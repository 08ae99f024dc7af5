#pragma once
// Closes the program's message boxes as soon as they show and keeps what they
// said, so no test of a window waits on one: a box is recorded the moment it
// shows (a test reads what it said right after the call that showed it) and
// closed once the event loop runs again.

#include <QObject>
#include <QString>

#include <vector>

class QWidget;

namespace testsupport {

struct ShownMessage {
    QString text;
    QString caption;
    QWidget* owner = nullptr;
};

class MessageCatcher : public QObject {
public:
    MessageCatcher();
    ~MessageCatcher() override;
    std::vector<ShownMessage> messages;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace testsupport
