#pragma once
// The search dialog: saved searches, their settings and the suspend switch.

namespace shell {
class TemplateDialog;
}

namespace ui {

// Runs the search dialog without an owner: the main window stays usable.
void runSearchDialog();

// Rebuilds the saved-queries list of an open search dialog: one line per saved
// search and a blank last line; the selected position is selected again.
void refreshSavedQueries(shell::TemplateDialog& dialog);

}  // namespace ui
