#pragma once
// The lines of a list box as the program reads and changes them: a list box
// holding its own lines (QListWidget) or showing the program's model (each
// row a line: its text Qt::DisplayRole, its item data Qt::UserRole). Changes
// the program makes never notify.

#include <QtGlobal>

#include <vector>

class QListView;
class QListWidget;
class QString;

namespace window {

// The property a list box whose template sorts it carries: its lines are
// inserted in case-blind order.
constexpr const char* kSortedLinesProperty = "sortedLines";

void clearLines(QListWidget* list);
// Adds a line; the index of the new line, -1 without a list.
int addLine(QListWidget* list, const QString& text, qint64 itemData);
int lineCount(const QListView* list);
QString lineText(const QListView* list, int index);
// The line's item data, or -1 when there is no such line.
qint64 lineData(const QListView* list, int index);
// The selected line (the current one in a multiple-selection list), or -1.
int currentLine(const QListView* list);
// Selects a line (-1: none) and shows it.
void selectLine(QListView* list, int index);
// The selected lines, in ascending (displayed) order.
std::vector<int> selectedLines(const QListView* list);

}  // namespace window
