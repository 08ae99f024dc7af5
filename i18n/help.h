#pragma once
// Local and online help.

class QWidget;

namespace i18n {

void openLocalHelp(QWidget* owner);
void openOnlineHelp(QWidget* owner);

}  // namespace i18n
