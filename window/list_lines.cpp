/*
 * Reads and changes a list box through its view, whether it holds its own lines or shows a model.
 * The readers take any QListView and go through its model or selection model, while adding and
 * clearing need a QListWidget. Changes run under a scoped guard that silences the view. A null
 * list is accepted everywhere and gives an empty result, 0 or -1.
 */
#include "window/list_lines.h"

#include <QListWidget>
#include <QVariant>

#include <algorithm>

namespace window {
namespace {

// Program-made changes to a list box do not notify.
class QuietList {
public:
    // Keeps the earlier blocked state, so that a guard inside an already blocked stretch does not
    // unblock it early. Only the view's own signals stop; its model and selection model still
    // emit.
    explicit QuietList(QAbstractItemView* list) : list_(list), blocked_(list ? list->blockSignals(true) : false) {}
    ~QuietList() {
        if (list_)
            list_->blockSignals(blocked_);
    }
    QuietList(const QuietList&) = delete;
    QuietList& operator=(const QuietList&) = delete;

private:
    QAbstractItemView* list_;
    bool blocked_;
};

QModelIndex lineIndex(const QListView* list, int index) {
    return list && list->model() ? list->model()->index(index, 0) : QModelIndex();
}

}  // namespace

void clearLines(QListWidget* list) {
    QuietList quiet(list);
    if (list)
        list->clear();
}

int addLine(QListWidget* list, const QString& text, qint64 itemData) {
    if (!list)
        return -1;
    QuietList quiet(list);
    int row = list->count();
    // The new line goes after its equals: with "apple" and "Pear" present, "PEAR" passes both and
    // lands at row 2.
    if (list->property(kSortedLinesProperty).toBool()) {
        row = 0;
        while (row < list->count() && QString::compare(list->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
            ++row;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, itemData);
    list->insertItem(row, item);
    return row;
}

int lineCount(const QListView* list) { return list && list->model() ? list->model()->rowCount() : 0; }

QString lineText(const QListView* list, int index) { return lineIndex(list, index).data(Qt::DisplayRole).toString(); }

// A line whose stored data is itself -1 cannot be told from a missing line.
qint64 lineData(const QListView* list, int index) {
    QModelIndex line = lineIndex(list, index);
    return line.isValid() ? line.data(Qt::UserRole).toLongLong() : -1;
}

int currentLine(const QListView* list) {
    if (!list || !list->selectionModel())
        return -1;
    // The current index can stand on a line that is not selected, so a single-selection list is
    // asked for its selection instead.
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        QModelIndexList selected = list->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    return list->currentIndex().row();
}

void selectLine(QListView* list, int index) {
    if (!list || !list->selectionModel())
        return;
    QuietList quiet(list);
    QModelIndex line = lineIndex(list, index);
    if (!line.isValid()) {
        // Clearing the selection leaves the current index in place, and currentLine reads that
        // index in other selection modes, so both are reset.
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
        return;
    }
    list->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(line);
}

std::vector<int> selectedLines(const QListView* list) {
    std::vector<int> rows;
    if (!list || !list->selectionModel())
        return rows;
    for (const QModelIndex& line : list->selectionModel()->selectedIndexes())
        rows.push_back(line.row());
    // Qt does not promise selectedIndexes in row order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace window
