#pragma once
// Local and online help.

#include <QString>

class QWidget;

namespace i18n {

struct LanguageState;

// Hands the help page of the current language (else the English one) to the
// desktop; a message over owner when there is none or it cannot be opened.
void openLocalHelp(const LanguageState& language, QWidget* owner);
// Hands the online help address to the desktop; a message over owner naming
// the address when it cannot be opened.
void openOnlineHelp(const LanguageState& language, QWidget* owner, const QString& address);

}  // namespace i18n
