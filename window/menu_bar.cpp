/*
 * Builds a menu bar from a menu template and finds its entries again by command id. The id travels
 * as the action's data, which is what links a triggered or looked-up action to its command.
 */
#include "window/menu_bar.h"

#include "window/resources.h"

#include <QMenu>
#include <QMenuBar>

namespace window {

QMenuBar* createMenuBar(int menuId, QWidget* parent) {
    std::optional<MenuTemplate> t = loadMenuTemplate(menuId);
    if (!t)
        return nullptr;
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QString("menubar_%1").arg(menuId));
    // Keeps the bar inside the window on platforms that would otherwise move it to a system-wide
    // menu bar.
    bar->setNativeMenuBar(false);
    bar->setAccessibleName("Menu");
    int position = 0;
    for (const MenuPopup& popup : t->popups) {
        QMenu* menu = bar->addMenu(popup.text);
        menu->setObjectName(QString("popup_%1").arg(position++));
        menu->setAccessibleName(popup.text);
        menu->menuAction()->setObjectName(menu->objectName() + "_title");
        for (const MenuEntry& entry : popup.entries) {
            if (entry.separator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(entry.text);
            action->setData(entry.id);
            action->setObjectName(QString("command_%1").arg(entry.id));
        }
    }
    return bar;
}

QAction* findMenuCommand(QMenuBar* bar, int commandId) {
    if (!bar)
        return nullptr;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu)
            continue;
        // Only the popups' direct entries are searched. Separators carry no data, which reads as
        // 0, so without the check they would match command id 0.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->data().toInt() == commandId)
                return action;
    }
    return nullptr;
}

}  // namespace window
