#include "message_catcher.h"

#include <QApplication>
#include <QMessageBox>

namespace testsupport {

MessageCatcher::MessageCatcher() {
    connect(&poll_, &QTimer::timeout, this, &MessageCatcher::closeShownBoxes);
    poll_.start(5);
}

void MessageCatcher::closeShownBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box || !box->isVisible() || box->objectName() != "messagebox")
            continue;
        messages.push_back({box->text(), box->windowTitle(), box->parentWidget()});
        box->done(QMessageBox::Ok);
    }
}

}  // namespace testsupport
