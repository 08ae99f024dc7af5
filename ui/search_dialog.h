#pragma once
// The search dialog: saved searches, their settings and the suspend switch.

#include <QString>

#include <string>

namespace shell {
class TemplateDialog;
}

namespace ui {

// Runs the search dialog without an owner: the main window stays usable.
void runSearchDialog();

// Rebuilds the saved-queries list of an open search dialog: one line per saved
// search and a blank last line; the selected position is selected again.
void refreshSavedQueries(shell::TemplateDialog& dialog);

// The saved-queries line of a search: "All   (12) : blue moon".
QString savedQueryLine(int wordMode, int validItems, const std::string& text);

// What the entry box saves: lower case, UTF-8, at most 1023 bytes cut at a
// character boundary.
std::string searchWords(const QString& entry);

// A number box's value as saved: its leading decimal number (0 when there is
// none) brought into 1 to 1000.
int settingFromText(const QString& text);

}  // namespace ui
