#include "ui/dialog_steps.h"

#include "ui/control_ids.h"

#include "shell/menu_bar.h"
#include "shell/shell_state.h"
#include "shell/template_dialog.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>

namespace ui {

bool installMenuBar(shell::TemplateDialog& dialog) {
    QMenuBar* bar = shell::createMenuBar(shell::state().currentMenuId, &dialog);
    if (!bar)
        return false;
    dialog.setMenuBar(bar);
    return true;
}

bool isChoice(RadioChoices choices, int id) {
    return std::any_of(choices.begin(), choices.end(), [id](const auto& choice) { return choice.first == id; });
}

void showChoice(shell::TemplateDialog& dialog, RadioChoices choices, int value) {
    for (const auto& [id, choiceValue] : choices)
        dialog.setChecked(id, choiceValue == value);
}

std::optional<int> checkedChoice(const shell::TemplateDialog& dialog, RadioChoices choices) {
    for (const auto& [id, value] : choices)
        if (dialog.isChecked(id))
            return value;
    return std::nullopt;
}

bool closeOnCommand(shell::TemplateDialog& dialog, int command) {
    if (command == shell::kOkCommand || command == kCloseButton) {
        dialog.showMinimized();
        dialog.end(command);
        shell::front();
        return true;
    }
    if (command == shell::kCancelCommand) {
        dialog.hide();
        dialog.end(1);
        return true;
    }
    return false;
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace ui
