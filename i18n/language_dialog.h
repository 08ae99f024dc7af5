#pragma once
// The language dialog: the user chooses the interface language.

class QWidget;

namespace i18n {

void runLanguageDialog(QWidget* owner);

}  // namespace i18n
