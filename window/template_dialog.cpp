/*
 * Builds a dialog around a loaded template and carries it through to its end. Calls that name a
 * control by id ask the DialogSurface for the widget, then leave reading or changing it to shared
 * helper functions. closeWith() calls done() directly, and the close button reaches it through
 * reject(). Once done() has run, isOpen() is false, so openDialogs() no longer lists the dialog
 * even while its deletion is still pending.
 */
#include "window/template_dialog.h"

#include "window/dialog_surface.h"

#include "platform/settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace window {

// template_ takes over t, so the body reads template_ alone; t is left moved-from.
TemplateDialog::TemplateDialog(DialogTemplate t, QWidget* owner, const DialogFrame& frame)
    : QDialog(owner), template_(std::move(t)), mainWindow_(frame.mainWindow) {
    setObjectName(QString("dialog_%1").arg(template_.id));
    // Dialogs carry no caption of their own: the window names the program.
    setWindowTitle(frame.title);
    setAccessibleName(frame.title);
    // An owned dialog blocks its owner while it is open; one without an owner
    // leaves every other window usable.
    setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    surface_ = new DialogSurface(template_, this);
    scroller_ = surface_->makeScroller();
    layout->addWidget(scroller_);
    if (frame.geometry.isEmpty())
        resize(480, 640);
    else
        setGeometry(frame.geometry);
}

void warnUnusableTemplate(int resourceId, const char* what) {
    // For resource 166 the line reads "dialog resource 166 is missing".
    qWarning().noquote() << "dialog resource" << resourceId << what;
}

std::unique_ptr<TemplateDialog> TemplateDialog::create(int resourceId, QWidget* owner, const DialogFrame& frame) {
    std::optional<DialogTemplate> t = loadDialogTemplate(resourceId);
    if (!t) {
        warnUnusableTemplate(resourceId, "is missing");
        return nullptr;
    }
    // The constructor is protected, so std::make_unique could not reach it.
    std::unique_ptr<TemplateDialog> dialog(new TemplateDialog(std::move(*t), owner, frame));
    // Left on, done() would schedule deletion of an object the unique_ptr still holds.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);  // it belongs to the caller
    return dialog;
}

// QDialog::done() is not called, so its finished, accepted and rejected signals do not go out;
// ended is the one to connect to.
void TemplateDialog::done(int code) {
    if (ended_)
        return;
    // Set before ended goes out: a slot that calls done() again returns at the test above, and one
    // that reads endCode() gets this code.
    ended_ = true;
    endCode_ = code;
    // Stops only timers that are direct children of the dialog, not those parented to one of its
    // controls.
    for (QTimer* timer : findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    Q_EMIT ended(code);
    hide();
    // Hiding does not trigger WA_DeleteOnClose as closing does, so deletion is requested here.
    // deleteLater() keeps the dialog alive for callers still running, such as closeWith().
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

void TemplateDialog::closeEvent(QCloseEvent* event) {
    if (!ended_)
        reject();
    // An overridden reject() may keep the dialog open, so ended_ is read again; while it is false
    // the event is ignored and the window stays.
    if (ended_)
        event->accept();
    else
        event->ignore();
}

QWidget* TemplateDialog::control(int id) const { return surface_->controlWidget(id); }

void TemplateDialog::setText(QWidget* control, const QString& text) {
    if (!control || !setWidgetText(control, text))
        return;
    const ControlTemplate* t = surface_->controlTemplate(control);
    // An edit is left out: what is typed into it is its value, not its name.
    if (t && (t->kind == "static" || t->kind == "button" || t->kind == "radio" || t->kind == "checkbox")) {
        // Emptied, it keeps a name of its template's: no control is left without one.
        control->setAccessibleName(text.isEmpty() ? t->nameWithoutText() : text);
        surface_->fitText(control);
    }
}

bool TemplateDialog::setControlText(int id, const QString& text) {
    QWidget* w = control(id);
    if (!w || !setWidgetText(w, text))
        return false;
    setText(w, text);
    return true;
}

QString TemplateDialog::controlText(int id) const { return widgetText(control(id)); }

bool TemplateDialog::isChecked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    return button && button->isChecked();
}

void TemplateDialog::setChecked(int id, bool checked) { setCheckedQuietly(qobject_cast<QAbstractButton*>(control(id)), checked); }

void TemplateDialog::setControlEnabled(int id, bool enabled) {
    if (QWidget* w = control(id))
        w->setEnabled(enabled);
}

QListWidget* TemplateDialog::listBox(int id) const { return qobject_cast<QListWidget*>(control(id)); }

// QListWidget derives from QListView, so this cast accepts both kinds of list.
QListView* TemplateDialog::listView(int id) const { return qobject_cast<QListView*>(control(id)); }

QListView* TemplateDialog::setListModel(int id, QAbstractItemModel* model) { return surface_->showListModel(id, model); }

// Clearing and adding go through listBox(), which yields nullptr once a model is shown; reading
// and selecting go through listView() and work either way.
void TemplateDialog::listClear(int id) { clearLines(listBox(id)); }

int TemplateDialog::listAdd(int id, const QString& text, qint64 itemData) { return addLine(listBox(id), text, itemData); }

int TemplateDialog::listCount(int id) const { return lineCount(listView(id)); }

QString TemplateDialog::listText(int id, int index) const { return lineText(listView(id), index); }

qint64 TemplateDialog::listData(int id, int index) const { return lineData(listView(id), index); }

int TemplateDialog::listCurrent(int id) const { return currentLine(listView(id)); }

void TemplateDialog::listSetCurrent(int id, int index) { selectLine(listView(id), index); }

std::vector<int> TemplateDialog::listSelected(int id) const { return selectedLines(listView(id)); }

void TemplateDialog::setMenuBar(QMenuBar* bar) {
    // The old bar goes first; passing nullptr just removes it.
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

void TemplateDialog::closeWith(int command) {
    hide();
    done(command);
    frontMainWindow();
}

std::vector<TemplateDialog*> openDialogs() {
    std::vector<TemplateDialog*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TemplateDialog*>(w); dialog && dialog->isOpen())
            open.push_back(dialog);
    return open;
}

// Qt promises no order for its top-level widgets, so with two open dialogs of one template either
// may be returned.
TemplateDialog* findOpenDialog(int resourceId) {
    for (TemplateDialog* dialog : openDialogs())
        if (dialog->resourceId() == resourceId)
            return dialog;
    return nullptr;
}

// At a time scale of 0.5, 100 ms becomes 50, while 15 ms rounds from 7.5 to 8 and is raised to 10.
int scaledInterval(int ms) { return std::max(10, static_cast<int>(std::lround(ms * platform::settings().timeScale))); }

}  // namespace window
