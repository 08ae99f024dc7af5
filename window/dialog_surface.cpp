#include "window/dialog_surface.h"

#include "window/control_values.h"
#include "window/list_lines.h"
#include "window/user_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace window {

namespace {

// A static text laid out in its dialog's direction. A QLabel takes a plain
// text's direction from its first letter, so a line that begins with a Latin
// word (a source's name, a text no translation covers yet) would stand at the
// left of a right-to-left dialog and run left to right; this one is aligned
// and ordered as its dialog is, whatever its text begins with.
class DirectedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        int flags = QStyle::visualAlignment(layoutDirection(), alignment()).toInt() |
                    (wordWrap() ? Qt::TextWordWrap : 0) |
                    (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), text(), foregroundRole());
    }
};

}  // namespace

DialogSurface::DialogSurface(const DialogTemplate& t, QWidget* parent) : QWidget(parent), template_(t) {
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

QWidget* DialogSurface::controlWidget(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.widget;
}
const ControlTemplate* DialogSurface::controlTemplate(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second.t;
}
const ControlTemplate* DialogSurface::controlTemplate(const QWidget* control) const {
    for (const auto& [id, entry] : controls_)
        if (entry.widget == control)
            return &entry.t;
    return nullptr;
}

// The height the controls need at this width.
int DialogSurface::heightFor(int width) const {
    return static_cast<int>(std::ceil((template_.size.height() + 2 * kMargin) * unitY_ * scaleFor(width)));
}

// The list that takes the free height grows by it; the controls below it
// move down by as much, keeping their order and spacing.
void DialogSurface::layoutControls() {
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
void DialogSurface::fitText(const QWidget* control) {
    const ControlTemplate* t = controlTemplate(control);
    auto it = t ? controls_.find(t->id) : controls_.end();
    if (it == controls_.end())
        return;
    QFont font = baseFont_;
    font.setPointSizeF(template_.fontPoints * scaleFor(width()));
    fitText(it->second, font);
}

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

}  // namespace

QScrollArea* DialogSurface::makeScroller() { return new SurfaceScroller(this); }

void DialogSurface::resizeEvent(QResizeEvent*) { layoutControls(); }
void DialogSurface::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        layoutControls();
}

// A list shows its lines in the desktop's font, as every list on the
// desktop does, so that it holds many lines; never larger than the dialog's.
QFont DialogSurface::listFont(QFont font) {
    double desktop = QApplication::font().pointSizeF();
    if (desktop > 0 && desktop < font.pointSizeF())
        font.setPointSizeF(desktop);
    return font;
}

// The template's bottom edge of the control that grows (dialog units); no
// control lies below it when none grows.
int DialogSurface::growingControlBottom() const {
    for (const auto& [id, entry] : controls_)
        if (entry.t.hasStyle("growdown"))
            return entry.t.rect.y() + entry.t.rect.height();
    return std::numeric_limits<int>::max();
}

double DialogSurface::scaleFor(int width) const {
    double natural = (template_.size.width() + 2 * kMargin) * unitX_;
    return natural > 0 ? std::max(0.25, width / natural) : 1.0;
}

void DialogSurface::makeControl(const ControlTemplate& c) {
    QWidget* w = nullptr;
    if (c.kind == "static") {
        auto* label = new DirectedLabel(c.text, this);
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
        connectClicks(button, new UserActions(button));
        w = button;
    } else if (c.kind == "radio") {
        // Left auto-exclusive, so assistive technologies announce a radio
        // button; the template's group alone decides which buttons exclude each other.
        auto* radio = new QRadioButton(c.text, this);
        groupOf(c.group)->addButton(radio);
        auto* actions = new UserActions(radio);
        connectClicks(radio, actions);
        connectToggles(radio, actions, true);
        w = radio;
    } else if (c.kind == "checkbox") {
        auto* check = new QCheckBox(c.text, this);
        auto* actions = new UserActions(check);
        connectClicks(check, actions);
        connectToggles(check, actions, false);
        w = check;
    } else if (c.kind == "listbox") {
        w = makeListBox(c);
    } else {
        qWarning().noquote() << "dialog" << template_.id << "control" << c.id << "has an unknown kind" << c.kind;
        w = new QWidget(this);
    }
    w->setObjectName(QString("control_%1").arg(c.id));
    w->setAccessibleName(c.text.isEmpty() ? c.nameWithoutText() : c.text);
    controls_[c.id] = Entry{c, w};
}

namespace {

// A list box that shows a model the program gives it. Its selection changes
// reach the dialog as a QListWidget's do, and like those they are silent
// while the program's own changes block the list's signals.
class ModelListBox : public QListView {
public:
    explicit ModelListBox(QWidget* parent) : QListView(parent) { fitIconsToText(); }
    std::function<void()> onSelectionChanged;

protected:
    // A line's icon is as tall as its text, so icons cost the list no lines.
    void changeEvent(QEvent* event) override {
        QListView::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            fitIconsToText();
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        QListView::selectionChanged(selected, deselected);
        if (onSelectionChanged && !signalsBlocked())
            onSelectionChanged();
    }

private:
    void fitIconsToText() {
        int side = fontMetrics().height();
        setIconSize(QSize(side, side));
    }
};

void setUpListBox(QListView* list, const ControlTemplate& c) {
    list->setSelectionMode(c.hasStyle("extendedsel") ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setProperty(kSortedLinesProperty, c.hasStyle("sort"));
}

}  // namespace

QListWidget* DialogSurface::makeListBox(const ControlTemplate& c) {
    auto* list = new QListWidget(this);
    setUpListBox(list, c);
    if (c.hasStyle("notify")) {
        auto* actions = new UserActions(list);
        connect(list, &QListWidget::itemSelectionChanged, actions, [this, actions] {
            changedSincePress_ = true;
            Q_EMIT actions->selectionChanged();
        });
        connectListActions(list, actions);
    }
    return list;
}

// A click on the line that is already selected notifies too, as a press on a
// device list box does; a click that changes the selection notifies once.
void DialogSurface::connectListActions(QListView* list, UserActions* actions) {
    connect(list, &QAbstractItemView::pressed, this, [this] { changedSincePress_ = false; });
    connect(list, &QAbstractItemView::clicked, actions, [this, actions] {
        if (!changedSincePress_)
            Q_EMIT actions->selectionChanged();
    });
    connect(list, &QAbstractItemView::doubleClicked, actions, &UserActions::doubleClicked);
}

QListView* DialogSurface::showListModel(int id, QAbstractItemModel* model) {
    auto it = controls_.find(id);
    if (it == controls_.end() || it->second.t.kind != "listbox")
        return nullptr;
    Entry& entry = it->second;
    auto* list = dynamic_cast<ModelListBox*>(entry.widget);
    if (!list) {
        QWidget* old = entry.widget;
        auto* made = new ModelListBox(this);
        setUpListBox(made, entry.t);
        made->setObjectName(old->objectName());
        made->setAccessibleName(old->accessibleName());
        made->setFont(old->font());
        made->setGeometry(old->geometry());
        // The same place among the surface's children and in the tab order,
        // so screen readers and the keyboard meet it where the old one stood.
        made->stackUnder(old);
        QWidget::setTabOrder(old, made);
        made->setVisible(!old->isHidden());
        if (entry.t.hasStyle("notify")) {
            auto* actions = new UserActions(made);
            made->onSelectionChanged = [this, actions] {
                changedSincePress_ = true;
                Q_EMIT actions->selectionChanged();
            };
            connectListActions(made, actions);
        }
        entry.widget = made;
        delete old;
        list = made;
    }
    QSignalBlocker quiet(list);
    list->setModel(model);
    return list;
}

void DialogSurface::connectClicks(QAbstractButton* button, UserActions* actions) {
    connect(button, &QAbstractButton::clicked, actions, [this, actions] {
        ++clicks_;
        Q_EMIT actions->clicked();
    });
}

// A screen reader's Toggle action changes a radio button or check box
// without a click; it notifies as the click would. A click toggles first
// and reports the click in the same call, so a toggle is looked at once the
// event loop is back: when no click came in between, it was no click. A
// radio button notifies only when it becomes checked, as a click on it would.
void DialogSurface::connectToggles(QAbstractButton* button, UserActions* actions, bool onlyWhenChecked) {
    connect(button, &QAbstractButton::toggled, actions, [this, actions, onlyWhenChecked](bool checked) {
        if (onlyWhenChecked && !checked)
            return;
        QTimer::singleShot(0, actions, [this, actions, clicksBefore = clicks_] {
            if (clicks_ == clicksBefore)
                Q_EMIT actions->clicked();
        });
    });
}

QButtonGroup* DialogSurface::groupOf(const QString& name) {
    auto it = groups_.find(name);
    if (it != groups_.end())
        return it->second;
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    groups_[name] = group;
    return group;
}

void DialogSurface::showIcon(Entry& entry) {
    auto* label = static_cast<QLabel*>(entry.widget);
    int side = std::min(label->width(), label->height());
    label->setPixmap(loadIcon(entry.t.icon).pixmap(side, side));
}

void DialogSurface::fitText(Entry& entry, QFont font) {
    QWidget* w = entry.widget;
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
        return;
    QString text = widgetText(w);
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

bool DialogSurface::fits(QWidget* w, const QString& text, const QFont& font) {
    QFontMetrics metrics(font);
    if (qobject_cast<QLabel*>(w)) {
        QRect needed = metrics.boundingRect(QRect(0, 0, w->width(), 100000), Qt::TextWordWrap, text);
        return needed.width() <= w->width() && needed.height() <= w->height() + 1;
    }
    // Buttons, radio buttons and check boxes: the text beside the indicator or inside the frame.
    int room = w->width() - (qobject_cast<QPushButton*>(w) ? 6 : metrics.height() + 8);
    return metrics.horizontalAdvance(text) <= room;
}

}  // namespace window
