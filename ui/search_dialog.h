#pragma once
// The search dialog: saved searches, their settings and the suspend switch.

namespace ui {

// Runs the search dialog without an owner: the main window stays usable.
void runSearchDialog();

}  // namespace ui
