#pragma once
// The program's messages: a text, a caption and an OK button over a window.

class QMessageBox;
class QString;
class QWidget;

namespace window {

// Shows the message over owner and returns at once, without a loop of its
// own: the box goes when the user closes it. It blocks its owner meanwhile;
// without an owner, every window of the program. Its accessible name is the
// caption; its object name "messagebox".
QMessageBox* showMessage(QWidget* owner, const QString& text, const QString& caption);

}  // namespace window
