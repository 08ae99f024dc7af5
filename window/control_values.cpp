/*
 * Sets and reads control texts and check marks by the widget's runtime type. setWidgetText and
 * widgetText test for the same four types, so a type added to one belongs in the other as well.
 */
#include "window/control_values.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace window {

// The QAbstractButton branch covers push buttons, radio buttons and check boxes alike. A null
// control fails each cast and returns false.
bool setWidgetText(QWidget* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->setPlainText(text);
    else
        return false;
    return true;
}

QString widgetText(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* line = qobject_cast<const QLineEdit*>(control))
        return line->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    return {};
}

void setCheckedQuietly(QAbstractButton* button, bool checked) {
    if (!button)
        return;
    // Blocks the button's signals until the function returns, on either path below.
    QSignalBlocker quiet(button);
    // An exclusive group keeps one button checked; clearing one clears its group first.
    QButtonGroup* group = button->group();
    if (!checked && group && group->checkedButton() == button) {
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so exclusivity
        // is lifted for that one call and then restored.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

}  // namespace window
