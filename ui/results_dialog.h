#pragma once
// The results dialog: the items located for the current search.

class QWidget;

namespace window {
class TemplateDialog;
}

namespace ui {

struct UiState;

// Runs the results dialog; with an owner the owner is blocked meanwhile.
void runResultsDialog(QWidget* owner, UiState& state);

// Rebuilds the results list of an open results dialog for the current query
// and the view: one line per located item and a blank last line. It selects no line.
void refreshResults(window::TemplateDialog& dialog, UiState& state);

}  // namespace ui
