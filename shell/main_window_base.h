#pragma once
// What every part of the program may ask of the main window: its menu bar can
// be replaced (a language switch), and its menu commands reach one handler.

#include <QMainWindow>

class QMenuBar;

namespace shell {

class MainWindowBase : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
    // Makes bar the window's menu bar (the old one is destroyed); its commands
    // reach menuCommand with their command ids.
    void installMenuBar(QMenuBar* bar);

protected:
    virtual void menuCommand(int commandId) = 0;
};

}  // namespace shell
