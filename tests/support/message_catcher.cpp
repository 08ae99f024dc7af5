/*
 * Filters the application's events, notes each box named "messagebox" when its Show event arrives,
 * and lets the event go on unchanged.
 */
#include "message_catcher.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

namespace testsupport {

MessageCatcher::MessageCatcher() { QApplication::instance()->installEventFilter(this); }

MessageCatcher::~MessageCatcher() { QApplication::instance()->removeEventFilter(this); }

bool MessageCatcher::eventFilter(QObject* watched, QEvent* event) {
    auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(watched) : nullptr;
    if (box && box->objectName() == "messagebox") {
        messages.push_back({box->text(), box->windowTitle(), box->parentWidget()});
        // The box is the timer's context object, so the pending call is dropped if the box is
        // destroyed first.
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
    }
    return false;
}

}  // namespace testsupport
