/*
 * Creates a message box that deletes itself on closing, so a caller keeping the returned pointer
 * must expect it to dangle after that.
 */
#include "window/message_box.h"

#include <QMessageBox>

namespace window {

QMessageBox* showMessage(QWidget* owner, const QString& text, const QString& caption) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    box->setObjectName("messagebox");
    box->setAccessibleName(caption);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box->show();
    return box;
}

}  // namespace window
