#pragma once
// The values of a dialog's controls as the program sets and reads them:
// texts and check marks. Changes the program makes never notify.

class QAbstractButton;
class QString;
class QWidget;

namespace window {

// Sets the text of a label, button, radio button, check box or edit box;
// false for any other widget.
bool setWidgetText(QWidget* control, const QString& text);
// The text of a label, button, radio button, check box or edit box; empty for any other widget.
QString widgetText(const QWidget* control);
// Checks or clears a button; clearing the checked button of an exclusive
// group leaves the group without one.
void setCheckedQuietly(QAbstractButton* button, bool checked);

}  // namespace window
