#pragma once
// Steps the search and results dialogs share: their menu bar, their choices of
// radio buttons, closing, and the wait cursor of a refresh.

#include <optional>
#include <span>
#include <utility>

class QRadioButton;

namespace window {
class TemplateDialog;
}

namespace ui {

// Gives the dialog a menu bar from menu resource menuId, the main window's
// current one. The dialog acts on none of its commands. False when the menu
// resource is missing.
bool installMenuBar(window::TemplateDialog& dialog, int menuId);

// A group of radio buttons: each button and the value it stands for, in the
// order they are looked at.
using RadioChoices = std::span<const std::pair<QRadioButton*, int>>;

// Checks the button that stands for value and clears the others.
void showChoice(RadioChoices choices, int value);
// The value of the first checked button; nullopt when none is checked.
std::optional<int> checkedChoice(RadioChoices choices);

// OK and Close: the dialog is minimized, ends with the command and brings the
// main window to the front.
void closeToMainWindow(window::TemplateDialog& dialog, int command);
// Cancel (Escape, the window's close button): the dialog hides and ends with 1.
void cancel(window::TemplateDialog& dialog);

// The wait cursor while a list is rebuilt.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
