#pragma once
// Closes the program's message boxes as soon as they show and keeps what they
// said, so no test of a window blocks on one.

#include <QObject>
#include <QString>
#include <QTimer>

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
    std::vector<ShownMessage> messages;

private:
    void closeShownBoxes();
    QTimer poll_;
};

}  // namespace testsupport
