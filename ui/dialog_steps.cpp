/*
 * Acts on the dialog or buttons handed in and keeps no state of its own; only the wait cursor has
 * a lasting effect, which ends with its object.
 */
#include "ui/dialog_steps.h"

#include "window/control_values.h"
#include "window/menu_bar.h"
#include "window/template_dialog.h"

#include <QApplication>
#include <QMenuBar>
#include <QRadioButton>

namespace ui {

bool installMenuBar(window::TemplateDialog& dialog, int menuId) {
    QMenuBar* bar = window::createMenuBar(menuId, &dialog);
    if (!bar)
        return false;
    dialog.setMenuBar(bar);
    return true;
}

void showChoice(RadioChoices choices, int value) {
    for (const auto& [button, choiceValue] : choices)
        window::setCheckedQuietly(button, choiceValue == value);
}

std::optional<int> checkedChoice(RadioChoices choices) {
    for (const auto& [button, value] : choices)
        if (button->isChecked())
            return value;
    return std::nullopt;
}

void closeToMainWindow(window::TemplateDialog& dialog, int command) {
    dialog.showMinimized();
    dialog.done(command);
    dialog.frontMainWindow();
}

void cancel(window::TemplateDialog& dialog) {
    dialog.hide();
    dialog.done(1);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

// Qt keeps override cursors on a stack, so nested objects work as long as each push is popped
// once; the deleted copy operations protect that balance.
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
