#include "ui/dialog_steps.h"

#include "ui/control_ids.h"

#include "window/menu_bar.h"
#include "window/template_dialog.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>

namespace ui {

bool installMenuBar(window::TemplateDialog& dialog, int menuId) {
    QMenuBar* bar = window::createMenuBar(menuId, &dialog);
    if (!bar)
        return false;
    dialog.setMenuBar(bar);
    return true;
}

bool isChoice(RadioChoices choices, int id) {
    return std::any_of(choices.begin(), choices.end(), [id](const auto& choice) { return choice.first == id; });
}

void showChoice(window::TemplateDialog& dialog, RadioChoices choices, int value) {
    for (const auto& [id, choiceValue] : choices)
        dialog.setChecked(id, choiceValue == value);
}

std::optional<int> checkedChoice(const window::TemplateDialog& dialog, RadioChoices choices) {
    for (const auto& [id, value] : choices)
        if (dialog.isChecked(id))
            return value;
    return std::nullopt;
}

bool closeOnCommand(window::TemplateDialog& dialog, int command) {
    if (command == window::kOkCommand || command == kCloseButton) {
        dialog.showMinimized();
        dialog.end(command);
        dialog.frontMainWindow();
        return true;
    }
    if (command == window::kCancelCommand) {
        dialog.hide();
        dialog.end(1);
        return true;
    }
    return false;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
