#pragma once
// The About dialog (resource 117): what the program is, its version and who
// makes it.

class QWidget;

namespace i18n {
struct LanguageState;
}
namespace window {
struct DialogFrame;
}

namespace shell {

// The dialog's template.
constexpr int kAboutDialog = 117;

// Control ids of the About dialog.
constexpr int kAboutMakerName = 20005;
constexpr int kAboutContactAddress = 20006;
constexpr int kAboutWebAddress = 20007;
constexpr int kAboutCloseButton = 20015;
// Closes the dialog as well; no control of this dialog carries it (the
// language dialog's "Ok" has this id).
constexpr int kAboutOkCommand = 20017;

// Runs the About dialog over owner until one of its closing commands; returns that command.
int runAboutDialog(QWidget* owner, i18n::LanguageState& language, const window::DialogFrame& frame);

}  // namespace shell
