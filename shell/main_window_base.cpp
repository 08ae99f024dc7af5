/*
 * Passes each triggered menu action to menuCommand as the number in the action's data.
 */
#include "shell/main_window_base.h"

#include <QAction>
#include <QMenuBar>

namespace shell {

void MainWindowBase::installMenuBar(QMenuBar* bar) {
    setMenuBar(bar);
    connect(bar, &QMenuBar::triggered, this, [this](QAction* action) { menuCommand(action->data().toInt()); });
}

}  // namespace shell
