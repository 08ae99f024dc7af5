#pragma once
// Steps the search and results dialogs share: their menu bar, their choices of
// radio buttons, closing, and the wait cursor of a refresh.

#include <QString>

#include <optional>
#include <span>
#include <utility>

namespace window {
class TemplateDialog;
}

namespace ui {

// Gives the dialog a menu bar from menu resource menuId, the main window's
// current one. The dialog acts on none of its commands. False when the menu
// resource is missing.
bool installMenuBar(window::TemplateDialog& dialog, int menuId);

// A group of radio buttons: each button's id and the value it stands for, in
// the order they are looked at.
using RadioChoices = std::span<const std::pair<int, int>>;

// True when id is one of the group's buttons.
bool isChoice(RadioChoices choices, int id);
// Checks the button that stands for value and clears the others.
void showChoice(window::TemplateDialog& dialog, RadioChoices choices, int value);
// The value of the first checked button; nullopt when none is checked.
std::optional<int> checkedChoice(const window::TemplateDialog& dialog, RadioChoices choices);

// Handles the closing commands; false for any other command.
// OK and Close minimize the dialog, end it with the command and bring the main
// window to the front; Cancel (Escape, the window's close button) hides it
// and ends it with 1.
bool closeOnCommand(window::TemplateDialog& dialog, int command);

// The wait cursor while a list is rebuilt.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
