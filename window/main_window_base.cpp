#include "window/main_window_base.h"

#include <QAction>
#include <QLayout>
#include <QMenuBar>

namespace window {

void MainWindowBase::installMenuBar(QMenuBar* bar) {
    // Taken out of the layout first, so that the window does not destroy it now.
    if (auto* old = qobject_cast<QMenuBar*>(layout()->menuBar()); old && old != bar) {
        layout()->setMenuBar(nullptr);
        old->hide();
        replacedBars_.emplace_back(old);
    }
    setMenuBar(bar);
    connect(bar, &QMenuBar::triggered, this, [this](QAction* action) { runCommand(action->data().toInt()); });
    if (commandsRunning_ == 0)
        releaseReplacedBars();
}

void MainWindowBase::front() {
    if (ending_)
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindowBase::runCommand(int commandId) {
    ++commandsRunning_;
    menuCommand(commandId);
    if (--commandsRunning_ == 0)
        releaseReplacedBars();
}

void MainWindowBase::releaseReplacedBars() {
    // Later, once the emission of the command's menu action has unwound.
    for (QPointer<QMenuBar>& bar : replacedBars_)
        if (bar)
            bar->deleteLater();
    replacedBars_.clear();
}

}  // namespace window
