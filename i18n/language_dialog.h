#pragma once
// The language dialog: the user chooses the interface language.

class QWidget;

namespace window {
struct DialogFrame;
}

namespace i18n {

struct LanguageState;

// The dialog's template.
constexpr int kLanguageDialog = 118;

// Runs dialog 118 until it ends; returns the command that ended it.
int runLanguageDialog(LanguageState& language, QWidget* owner, const window::DialogFrame& frame);

}  // namespace i18n
