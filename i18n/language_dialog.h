#pragma once
// The language dialog: the user chooses the interface language.

class QWidget;

namespace i18n {

// Runs dialog 118 until it ends; returns the command that ended it.
int runLanguageDialog(QWidget* owner);

}  // namespace i18n
