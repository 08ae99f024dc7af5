#pragma once
// Menu bars made from menu resources: two popups (the left and the right key),
// each entry carrying its command id.

#include <QString>

class QAction;
class QMenuBar;
class QWidget;

namespace window {

// A new menu bar from menu resource menuId, or nullptr when the resource is
// missing. Each entry's action has its command id as data and the object name
// "command_<id>".
QMenuBar* createMenuBar(int menuId, QWidget* parent);

// The entry of a menu bar with that command id, or nullptr.
QAction* findMenuCommand(QMenuBar* bar, int commandId);

}  // namespace window
