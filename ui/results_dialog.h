#pragma once
// The results dialog: the items located for the current search.

class QWidget;

namespace ui {

void runResultsDialog(QWidget* owner);

}  // namespace ui
