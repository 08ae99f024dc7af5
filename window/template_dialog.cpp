#include "window/template_dialog.h"

#include "window/dialog_surface.h"
#include "window/user_actions.h"

#include "platform/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace window {

void DialogProcedure::timer(TemplateDialog&, int) {}

namespace {

// Keeps the surface as wide as the view; it scrolls only when the window is
// too short for the scaled controls.
class SurfaceScroller : public QScrollArea {
public:
    explicit SurfaceScroller(DialogSurface* surface) : surface_(surface) {
        setWidget(surface);
        setWidgetResizable(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        QSize room = maximumViewportSize();
        int width = room.width();
        if (surface_->heightFor(width) > room.height())
            width -= verticalScrollBar()->sizeHint().width();
        surface_->resize(width, std::max(surface_->heightFor(width), room.height()));
    }

private:
    DialogSurface* surface_;
};

// Program-made changes to a list box do not notify the procedure.
class QuietList {
public:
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

TemplateDialog::TemplateDialog(DialogTemplate t, QWidget* owner, const DialogFrame& frame)
    : QDialog(owner), template_(std::move(t)), mainWindow_(frame.mainWindow) {
    setObjectName(QString("dialog_%1").arg(template_.id));
    // Dialogs carry no caption of their own: the window names the program.
    setWindowTitle(frame.title);
    setAccessibleName(frame.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    surface_ = new DialogSurface(template_, this);
    scroller_ = new SurfaceScroller(surface_);
    layout->addWidget(scroller_);
    if (frame.geometry.isEmpty())
        resize(480, 640);
    else
        setGeometry(frame.geometry);
    for (const ControlTemplate& c : template_.controls)
        connectCommands(control(c.id), c.id);
}

void TemplateDialog::connectCommands(QWidget* control, int id) {
    UserActions* actions = UserActions::of(control);
    if (!actions)
        return;
    connect(actions, &UserActions::clicked, this, [this, id] { notify(id, Notification::Clicked); });
    connect(actions, &UserActions::selectionChanged, this, [this, id] { notify(id, Notification::SelectionChanged); });
    connect(actions, &UserActions::doubleClicked, this, [this, id] { notify(id, Notification::DoubleClicked); });
}

std::unique_ptr<TemplateDialog> TemplateDialog::create(int resourceId, QWidget* owner, const DialogFrame& frame) {
    std::optional<DialogTemplate> t = loadDialogTemplate(resourceId);
    if (!t) {
        qWarning().noquote() << "dialog resource" << resourceId << "is missing";
        return nullptr;
    }
    return std::unique_ptr<TemplateDialog>(new TemplateDialog(std::move(*t), owner, frame));
}

std::vector<TemplateDialog*> openDialogs() {
    std::vector<TemplateDialog*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TemplateDialog*>(w); dialog && dialog->isOpen())
            open.push_back(dialog);
    return open;
}

TemplateDialog* findOpenDialog(int resourceId) {
    for (TemplateDialog* dialog : openDialogs())
        if (dialog->resourceId() == resourceId)
            return dialog;
    return nullptr;
}

QWidget* TemplateDialog::control(int id) const { return surface_->control(id); }

bool setControlText(QWidget* w, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        edit->setPlainText(text);
    else
        return false;
    return true;
}

bool TemplateDialog::setControlText(int id, const QString& text) {
    QWidget* w = control(id);
    if (!w || !window::setControlText(w, text))
        return false;
    const ControlTemplate* t = surface_->controlTemplate(id);
    if (t && (t->kind == "static" || t->kind == "button" || t->kind == "radio" || t->kind == "checkbox")) {
        // Emptied, it takes its template's name again: no control is left without one.
        w->setAccessibleName(text.isEmpty() ? t->accessibleName : text);
        surface_->fitText(w);
    }
    return true;
}

QString TemplateDialog::controlText(int id) const {
    QWidget* w = control(id);
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        return edit->toPlainText();
    return {};
}

bool TemplateDialog::isChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    return button && button->isChecked();
}

void TemplateDialog::setChecked(int id, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    if (!button)
        return;
    // The program's own changes never notify.
    QSignalBlocker quiet(button);
    // An exclusive group keeps one button checked; clearing one clears its group first.
    QButtonGroup* group = button->group();
    if (!checked && group && group->checkedButton() == button) {
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        return;
    }
    button->setChecked(checked);
}

void TemplateDialog::setControlEnabled(int id, bool enabled) {
    if (QWidget* w = control(id))
        w->setEnabled(enabled);
}

QListWidget* TemplateDialog::listBox(int id) const { return qobject_cast<QListWidget*>(control(id)); }

QListView* TemplateDialog::listView(int id) const { return qobject_cast<QListView*>(control(id)); }

bool TemplateDialog::setListModel(int id, QAbstractItemModel* model) {
    QWidget* before = control(id);
    QListView* list = surface_->showListModel(id, model);
    if (list && list != before)
        connectCommands(list, id);
    return list != nullptr;
}

void TemplateDialog::listClear(int id) {
    QListWidget* list = listBox(id);
    QuietList quiet(list);
    if (list)
        list->clear();
}

int TemplateDialog::listAdd(int id, const QString& text, qint64 itemData) {
    QListWidget* list = listBox(id);
    if (!list)
        return -1;
    QuietList quiet(list);
    int row = list->count();
    const ControlTemplate* t = surface_->controlTemplate(id);
    if (t && t->hasStyle("sort")) {
        row = 0;
        while (row < list->count() && QString::compare(list->item(row)->text(), text, Qt::CaseInsensitive) <= 0)
            ++row;
    }
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, itemData);
    list->insertItem(row, item);
    return row;
}

int TemplateDialog::listCount(int id) const {
    QListView* list = listView(id);
    return list && list->model() ? list->model()->rowCount() : 0;
}

QString TemplateDialog::listText(int id, int index) const {
    return lineIndex(listView(id), index).data(Qt::DisplayRole).toString();
}

qint64 TemplateDialog::listData(int id, int index) const {
    QModelIndex line = lineIndex(listView(id), index);
    return line.isValid() ? line.data(Qt::UserRole).toLongLong() : -1;
}

int TemplateDialog::listCurrent(int id) const {
    QListView* list = listView(id);
    if (!list || !list->selectionModel())
        return -1;
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        QModelIndexList selected = list->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    return list->currentIndex().row();
}

void TemplateDialog::listSetCurrent(int id, int index) {
    QListView* list = listView(id);
    if (!list || !list->selectionModel())
        return;
    QuietList quiet(list);
    QModelIndex line = lineIndex(list, index);
    if (!line.isValid()) {
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
        return;
    }
    list->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(line);
}

std::vector<int> TemplateDialog::listSelected(int id) const {
    std::vector<int> rows;
    QListView* list = listView(id);
    if (!list || !list->selectionModel())
        return rows;
    for (const QModelIndex& line : list->selectionModel()->selectedIndexes())
        rows.push_back(line.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TemplateDialog::setMenuBar(QMenuBar* bar) {
    delete menuBar_;
    menuBar_ = bar;
    if (bar) {
        bar->setParent(this);
        layout()->setMenuBar(bar);
    }
}

void TemplateDialog::frontMainWindow() {
    if (mainWindow_)
        mainWindow_->front();
}

void TemplateDialog::startDialogTimer(int timerId, int ms) {
    QTimer*& timer = timers_[timerId];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timerId] {
            if (procedure_ && !ended_)
                procedure_->timer(*this, timerId);
        });
    }
    timer->start(scaledInterval(ms));
}

void TemplateDialog::stopDialogTimer(int timerId) {
    auto it = timers_.find(timerId);
    if (it != timers_.end())
        it->second->stop();
}

void TemplateDialog::end(int code) {
    if (ended_)
        return;
    ended_ = true;
    endCode_ = code;
    for (auto& [id, timer] : timers_)
        timer->stop();
    emit ended();
}

void TemplateDialog::notify(int id, Notification what) {
    if (procedure_ && !ended_)
        procedure_->command(*this, id, what);
}

void TemplateDialog::accept() { notify(kOkCommand, Notification::Clicked); }

void TemplateDialog::reject() { notify(kCancelCommand, Notification::Clicked); }

void TemplateDialog::closeEvent(QCloseEvent* event) {
    // The window's close button is Cancel; the procedure decides whether the dialog ends.
    event->ignore();
    if (!ended_)
        notify(kCancelCommand, Notification::Clicked);
}

}  // namespace window
