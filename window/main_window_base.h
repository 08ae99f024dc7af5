#pragma once
// What every part of the program may ask of the main window: it comes to the
// front when a dialog closes, its menu bar can be replaced (a language
// switch), and its menu commands reach one handler.

#include <QMainWindow>
#include <QPointer>

#include <vector>

class QMenuBar;

namespace window {

class MainWindowBase : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
    // Makes bar the window's menu bar; its commands reach menuCommand with
    // their command ids. The old bar is hidden at once and destroyed once no
    // menu command runs any more: a language switch happens inside the
    // Language command of the very bar it replaces.
    void installMenuBar(QMenuBar* bar);

    // Brings the window to the front, restored when it was minimized; nothing
    // once it is ending.
    void front();
    bool isEnding() const { return ending_; }

protected:
    virtual void menuCommand(int commandId) = 0;
    // The window is being destroyed: nothing brings it to the front any more.
    void setEnding() { ending_ = true; }

private:
    void runCommand(int commandId);
    void releaseReplacedBars();

    int commandsRunning_ = 0;
    bool ending_ = false;
    std::vector<QPointer<QMenuBar>> replacedBars_;
};

}  // namespace window
