#include "shell/template_dialog.h"

#include "shell/main_window_base.h"
#include "shell/shell_state.h"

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

namespace shell {

void DialogProcedure::timer(TemplateDialog&, int) {}

// The widget that holds the controls and places them in scaled dialog units.
class DialogSurface : public QWidget {
public:
    DialogSurface(const DialogTemplate& t, TemplateDialog* dialog) : template_(t), dialog_(dialog) {
        baseFont_ = QFont(t.fontFace);
        baseFont_.setStyleHint(QFont::SansSerif);
        baseFont_.setPointSizeF(t.fontPoints);
        QFontMetricsF metrics(baseFont_);
        // Dialog units: a quarter of the average character width, an eighth of the line height.
        double average = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
        unitX_ = average / 4.0;
        unitY_ = metrics.height() / 8.0;
        for (const ControlTemplate& c : t.controls)
            makeControl(c);
    }

    QWidget* control(int id) const {
        auto it = controls_.find(id);
        return it == controls_.end() ? nullptr : it->second.widget;
    }
    const ControlTemplate* controlTemplate(int id) const {
        auto it = controls_.find(id);
        return it == controls_.end() ? nullptr : &it->second.t;
    }

    // The height the controls need at this width.
    int heightFor(int width) const { return static_cast<int>(std::ceil((template_.size.height() + 2 * kMargin) * unitY_ * scaleFor(width))); }

    // The list that takes the free height grows by it; the controls below it
    // move down by as much, keeping their order and spacing.
    void layoutControls() {
        double s = scaleFor(width());
        int extra = std::max(0, height() - heightFor(width()));
        int growBottom = growingControlBottom();
        QFont font = baseFont_;
        font.setPointSizeF(template_.fontPoints * s);
        for (auto& [id, entry] : controls_) {
            const QRect& r = entry.t.rect;
            QRect px(static_cast<int>(std::lround((kMargin + r.x()) * unitX_ * s)),
                     static_cast<int>(std::lround((kMargin + r.y()) * unitY_ * s)),
                     static_cast<int>(std::lround(r.width() * unitX_ * s)),
                     static_cast<int>(std::lround(r.height() * unitY_ * s)));
            if (entry.t.hasStyle("growdown"))
                px.setHeight(px.height() + extra);
            else if (r.y() >= growBottom)
                px.translate(0, extra);
            // Right to left, the template is mirrored: its x runs from the right edge.
            entry.widget->setGeometry(QStyle::visualRect(layoutDirection(), rect(), px));
            entry.widget->setFont(entry.t.kind == "listbox" ? listFont(font) : font);
            if (entry.t.kind == "icon")
                showIcon(entry);
            fitText(entry, font);
        }
    }

    // Shrinks a control's font until its text fits (a translation may be longer
    // than the text the control was drawn for), down to two thirds.
    void fitText(int id) {
        auto it = controls_.find(id);
        if (it == controls_.end())
            return;
        QFont font = baseFont_;
        font.setPointSizeF(template_.fontPoints * scaleFor(width()));
        fitText(it->second, font);
    }

protected:
    void resizeEvent(QResizeEvent*) override { layoutControls(); }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            layoutControls();
    }

private:
    static constexpr int kMargin = 2;  // dialog units around the controls

    struct Entry {
        ControlTemplate t;
        QWidget* widget = nullptr;
    };

    // A list shows its lines in the desktop's font, as every list on the
    // desktop does, so that it holds many lines; never larger than the dialog's.
    static QFont listFont(QFont font) {
        double desktop = QApplication::font().pointSizeF();
        if (desktop > 0 && desktop < font.pointSizeF())
            font.setPointSizeF(desktop);
        return font;
    }

    // The template's bottom edge of the control that grows (dialog units); no
    // control lies below it when none grows.
    int growingControlBottom() const {
        for (const auto& [id, entry] : controls_)
            if (entry.t.hasStyle("growdown"))
                return entry.t.rect.y() + entry.t.rect.height();
        return std::numeric_limits<int>::max();
    }

    double scaleFor(int width) const {
        double natural = (template_.size.width() + 2 * kMargin) * unitX_;
        return natural > 0 ? std::max(0.25, width / natural) : 1.0;
    }

    void makeControl(const ControlTemplate& c) {
        QWidget* w = nullptr;
        if (c.kind == "static") {
            auto* label = new QLabel(c.text, this);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
        } else if (c.kind == "icon") {
            auto* label = new QLabel(this);
            label->setAlignment(Qt::AlignCenter);
            w = label;
        } else if (c.kind == "edit" && c.hasStyle("multiline")) {
            auto* edit = new QPlainTextEdit(c.text, this);
            edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            edit->setReadOnly(c.hasStyle("readonly"));
            w = edit;
        } else if (c.kind == "edit") {
            auto* edit = new QLineEdit(c.text, this);
            edit->setReadOnly(c.hasStyle("readonly"));
            if (c.hasStyle("number"))
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
            w = edit;
        } else if (c.kind == "button") {
            auto* button = new QPushButton(c.text, this);
            button->setAutoDefault(false);
            // The default button is what Enter presses; without one Enter does nothing.
            button->setDefault(c.hasStyle("default"));
            connectClicks(button, c.id);
            w = button;
        } else if (c.kind == "radio") {
            // Left auto-exclusive, so assistive technologies announce a radio
            // button; the template's group alone decides which buttons exclude each other.
            auto* radio = new QRadioButton(c.text, this);
            groupOf(c.group)->addButton(radio);
            connectClicks(radio, c.id);
            connectToggles(radio, c.id, true);
            w = radio;
        } else if (c.kind == "checkbox") {
            auto* check = new QCheckBox(c.text, this);
            connectClicks(check, c.id);
            connectToggles(check, c.id, false);
            w = check;
        } else if (c.kind == "listbox") {
            w = makeListBox(c);
        } else {
            qWarning().noquote() << "dialog" << template_.id << "control" << c.id << "has an unknown kind" << c.kind;
            w = new QWidget(this);
        }
        w->setObjectName(QString("control_%1").arg(c.id));
        w->setAccessibleName(c.text.isEmpty() ? c.accessibleName : c.text);
        controls_[c.id] = Entry{c, w};
    }

    QListWidget* makeListBox(const ControlTemplate& c) {
        auto* list = new QListWidget(this);
        list->setSelectionMode(c.hasStyle("extendedsel") ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        if (!c.hasStyle("notify"))
            return list;
        int id = c.id;
        // A click on the line that is already selected notifies too, as a press
        // on a device list box does; a click that changes the selection notifies once.
        connect(list, &QListWidget::itemPressed, this, [this] { changedSincePress_ = false; });
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id] {
            changedSincePress_ = true;
            dialog_->notify(id, Notification::SelectionChanged);
        });
        connect(list, &QListWidget::itemClicked, this, [this, id] {
            if (!changedSincePress_)
                dialog_->notify(id, Notification::SelectionChanged);
        });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id] { dialog_->notify(id, Notification::DoubleClicked); });
        return list;
    }

    void connectClicks(QAbstractButton* button, int id) {
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            ++clicks_;
            dialog_->notify(id, Notification::Clicked);
        });
    }

    // A screen reader's Toggle action changes a radio button or check box
    // without a click; it notifies as the click would. A click toggles first
    // and reports the click in the same call, so a toggle is looked at once the
    // event loop is back: when no click came in between, it was no click. A
    // radio button notifies only when it becomes checked, as a click on it would.
    void connectToggles(QAbstractButton* button, int id, bool onlyWhenChecked) {
        connect(button, &QAbstractButton::toggled, this, [this, id, onlyWhenChecked](bool checked) {
            if (onlyWhenChecked && !checked)
                return;
            QTimer::singleShot(0, this, [this, id, clicksBefore = clicks_] {
                if (clicks_ == clicksBefore)
                    dialog_->notify(id, Notification::Clicked);
            });
        });
    }

    QButtonGroup* groupOf(const QString& name) {
        auto it = groups_.find(name);
        if (it != groups_.end())
            return it->second;
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        groups_[name] = group;
        return group;
    }

    void showIcon(Entry& entry) {
        auto* label = static_cast<QLabel*>(entry.widget);
        int side = std::min(label->width(), label->height());
        label->setPixmap(loadIcon(entry.t.icon).pixmap(side, side));
    }

    static QString textOf(QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            return button->text();
        return {};
    }

    void fitText(Entry& entry, QFont font) {
        QWidget* w = entry.widget;
        QString text = textOf(w);
        if (text.isEmpty())
            return;
        double start = font.pointSizeF();
        for (double size = start; size >= start * 2 / 3; size -= start / 20) {
            font.setPointSizeF(size);
            if (fits(w, text, font))
                break;
        }
        w->setFont(font);
    }

    static bool fits(QWidget* w, const QString& text, const QFont& font) {
        QFontMetrics metrics(font);
        if (qobject_cast<QLabel*>(w)) {
            QRect needed = metrics.boundingRect(QRect(0, 0, w->width(), 100000), Qt::TextWordWrap, text);
            return needed.width() <= w->width() && needed.height() <= w->height() + 1;
        }
        // Buttons, radio buttons and check boxes: the text beside the indicator or inside the frame.
        int room = w->width() - (qobject_cast<QPushButton*>(w) ? 6 : metrics.height() + 8);
        return metrics.horizontalAdvance(text) <= room;
    }

    const DialogTemplate& template_;
    TemplateDialog* dialog_;
    QFont baseFont_;
    double unitX_ = 1;
    double unitY_ = 1;
    std::map<int, Entry> controls_;
    std::map<QString, QButtonGroup*> groups_;
    bool changedSincePress_ = false;
    int clicks_ = 0;  // clicks on buttons so far
};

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
    explicit QuietList(QListWidget* list) : list_(list), blocked_(list ? list->blockSignals(true) : false) {}
    ~QuietList() {
        if (list_)
            list_->blockSignals(blocked_);
    }
    QuietList(const QuietList&) = delete;
    QuietList& operator=(const QuietList&) = delete;

private:
    QListWidget* list_;
    bool blocked_;
};

}  // namespace

TemplateDialog::TemplateDialog(DialogTemplate t, QWidget* owner) : QDialog(owner), template_(std::move(t)) {
    setObjectName(QString("dialog_%1").arg(template_.id));
    // Dialogs carry no caption of their own: the window names the program.
    setWindowTitle(state().productName);
    setAccessibleName(state().productName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    surface_ = new DialogSurface(template_, this);
    scroller_ = new SurfaceScroller(surface_);
    layout->addWidget(scroller_);
    resize(480, 640);
}

TemplateDialog::~TemplateDialog() = default;

std::unique_ptr<TemplateDialog> TemplateDialog::create(int resourceId, QWidget* owner) {
    std::optional<DialogTemplate> t = loadDialogTemplate(resourceId);
    if (!t) {
        qWarning().noquote() << "dialog resource" << resourceId << "is missing";
        return nullptr;
    }
    return std::unique_ptr<TemplateDialog>(new TemplateDialog(std::move(*t), owner));
}

QWidget* TemplateDialog::control(int id) const { return surface_->control(id); }

bool TemplateDialog::setControlText(int id, const QString& text) {
    QWidget* w = control(id);
    if (!w)
        return false;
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
    const ControlTemplate* t = surface_->controlTemplate(id);
    if (t && (t->kind == "static" || t->kind == "button" || t->kind == "radio" || t->kind == "checkbox")) {
        w->setAccessibleName(text);
        surface_->fitText(id);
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
    QListWidget* list = listBox(id);
    return list ? list->count() : 0;
}

QString TemplateDialog::listText(int id, int index) const {
    QListWidget* list = listBox(id);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->text() : QString();
}

qint64 TemplateDialog::listData(int id, int index) const {
    QListWidget* list = listBox(id);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

int TemplateDialog::listCurrent(int id) const {
    QListWidget* list = listBox(id);
    if (!list)
        return -1;
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    return list->currentRow();
}

void TemplateDialog::listSetCurrent(int id, int index) {
    QListWidget* list = listBox(id);
    if (!list)
        return;
    QuietList quiet(list);
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
}

std::vector<int> TemplateDialog::listSelected(int id) const {
    std::vector<int> rows;
    QListWidget* list = listBox(id);
    if (!list)
        return rows;
    for (QListWidgetItem* item : list->selectedItems())
        rows.push_back(list->row(item));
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

void TemplateDialog::makeFullScreen() {
    QWidget* main = state().mainWindow;
    if (main)
        setGeometry(main->geometry());
    else
        resize(480, 640);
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

int runDialog(int resourceId, QWidget* owner, DialogProcedure& procedure) {
    std::unique_ptr<TemplateDialog> dialog = TemplateDialog::create(resourceId, owner);
    if (!dialog)
        return -1;
    dialog->setProcedure(&procedure);
    dialog->setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    procedure.initDialog(*dialog);
    if (!dialog->hasEnded()) {
        QEventLoop loop;
        QObject::connect(dialog.get(), &TemplateDialog::ended, &loop, &QEventLoop::quit);
        dialog->show();
        // The loop also ends when the program ends while the dialog is open.
        loop.exec(QEventLoop::DialogExec);
    }
    dialog->setProcedure(nullptr);
    dialog->hide();
    return dialog->endCode();
}

int scaledInterval(int ms) {
    return std::max(10, static_cast<int>(std::lround(ms * platform::settings().timeScale)));
}

}  // namespace shell
