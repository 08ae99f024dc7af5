#pragma once
// The results dialog: the items located for the current search.

class QWidget;

namespace i18n {
struct LanguageState;
}
namespace window {
struct DialogFrame;
class TemplateDialog;
}  // namespace window

namespace ui {

struct UiState;

// The dialog's template.
constexpr int kResultsDialog = 168;

// Runs the results dialog; with an owner the owner is blocked meanwhile.
void runResultsDialog(QWidget* owner, UiState& state, i18n::LanguageState& language, const window::DialogFrame& frame);

// Rebuilds the results list of an open results dialog for the current query
// and the view: one line per located item and a blank last line. It selects no line.
void refreshResults(window::TemplateDialog& dialog, UiState& state);

}  // namespace ui
