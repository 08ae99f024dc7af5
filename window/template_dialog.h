#pragma once
// A dialog built from its template. Every control is a Qt widget found by its
// numeric id; the controls are placed in dialog units scaled to the dialog's
// width, so the whole template fills the window and resizing rescales it.
//
// The program's dialogs derive from it: each looks its controls up once while
// it is made and holds them as typed members, connects to what the user does
// with them once, and hands its outcome out as the signal ended. A dialog
// shows without a loop of its own and is deleted once it has ended.

#include "window/control_values.h"
#include "window/list_lines.h"
#include "window/main_window_base.h"
#include "window/resources.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

class QAbstractButton;
class QAbstractItemModel;
class QListView;
class QListWidget;
class QMenuBar;
class QScrollArea;

namespace window {

// The commands every dialog knows: the shell's OK and Cancel (the Escape key
// or the window's close button).
constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;

// What a dialog is made with besides its template.
struct DialogFrame {
    QString title;   // the window's caption and accessible name: the program's name
    QRect geometry;  // its place and size (a full-screen dialog takes the main window's); empty: 480 x 640
    QPointer<MainWindowBase> mainWindow;  // the window it brings to the front as it closes, if any
};

class DialogSurface;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog of that template that acts on nothing and belongs to the
    // caller (the program's dialogs derive from this class, and are deleted
    // once they end); nullptr (with a warning line) when the template is
    // missing or unreadable. Shown, it blocks its owner.
    static std::unique_ptr<TemplateDialog> create(int resourceId, QWidget* owner, const DialogFrame& frame = {});

    int resourceId() const { return template_.id; }
    const DialogTemplate& dialogTemplate() const { return template_; }
    // False when the template lacks a control the dialog uses.
    bool isComplete() const { return complete_; }

    // The dialog is ready for use: from now on it counts among the open
    // dialogs (Exit ends it, a catalogue applies to it) until it ends.
    void markOpen() { ready_ = true; }
    bool isOpen() const { return ready_ && !ended_; }

    // Ends the dialog with code: its timers stop, ended(code) goes out, then
    // it hides and (unless it belongs to a caller) is deleted once the event
    // loop runs again. A dialog ends once.
    void done(int code) override;
    bool hasEnded() const { return ended_; }
    int endCode() const { return endCode_; }

    // Controls by id, as the catalogues and the tests address them.
    // The control with that id, or nullptr.
    QWidget* control(int id) const;
    // The text of a static, edit, button, radio button or check box; false
    // (and nothing changes) when the dialog has no such control. A static,
    // button, radio button or check box is named by its new text, or by its
    // template's name when the text is empty.
    bool setControlText(int id, const QString& text);
    QString controlText(int id) const;
    bool isChecked(int id) const;
    void setChecked(int id, bool checked);
    void setControlEnabled(int id, bool enabled);

    // List boxes by id (the functions of list_lines.h on the list box with that id).
    void listClear(int id);
    // The index of the new line, or -1 when there is no such list box.
    int listAdd(int id, const QString& text, qint64 itemData);
    int listCount(int id) const;
    QString listText(int id, int index) const;
    qint64 listData(int id, int index) const;
    int listCurrent(int id) const;
    void listSetCurrent(int id, int index);
    std::vector<int> listSelected(int id) const;
    // The list box holding its own lines; nullptr once it shows a model.
    QListWidget* listBox(int id) const;
    // Any list box, holding its own lines or showing a model.
    QListView* listView(int id) const;
    // List box id shows model from now on (the caller keeps it, and it must
    // outlive the dialog or be replaced first): a list view in its place, with
    // its name, its place in the tab order and user actions of its own. The
    // list box that shows it; nullptr when id is no list box.
    QListView* setListModel(int id, QAbstractItemModel* model);

    // A menu bar above the controls; the dialog takes ownership.
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }

    // Brings the main window of the dialog's frame to the front, if there is one.
    void frontMainWindow();
    // Ends the dialog with a closing command: it hides, ends with the command
    // and brings the main window to the front.
    void closeWith(int command);

Q_SIGNALS:
    // The dialog ended with code (the command that ended it); it is still
    // there, and goes once the event loop runs again.
    void ended(int code);

protected:
    TemplateDialog(DialogTemplate t, QWidget* owner, const DialogFrame& frame);

    // A control of the template as the type the dialog uses it as, looked up
    // once while the dialog is made. A control that is missing or of another
    // kind leaves the dialog incomplete (makeFromTemplate refuses it).
    template <class Widget>
    Widget* find(int id) {
        auto* widget = qobject_cast<Widget*>(control(id));
        complete_ = complete_ && widget;
        return widget;
    }

    // Sets a control's text as setControlText does.
    void setText(QWidget* control, const QString& text);

    // The window's close button is Cancel: reject() decides whether the dialog ends.
    void closeEvent(QCloseEvent* event) override;

private:
    DialogTemplate template_;
    DialogSurface* surface_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QPointer<MainWindowBase> mainWindow_;
    bool complete_ = true;
    bool ready_ = false;
    bool ended_ = false;
    int endCode_ = 0;
};

// One warning line: dialog resource resourceId and what is wrong with it.
void warnUnusableTemplate(int resourceId, const char* what);

// A program's dialog made by make(template) from template resourceId;
// nullptr, with a warning line, when the template is missing or lacks a
// control the dialog uses.
template <class Dialog, class Make>
Dialog* makeFromTemplate(int resourceId, Make make) {
    std::optional<DialogTemplate> t = loadDialogTemplate(resourceId);
    if (!t) {
        warnUnusableTemplate(resourceId, "is missing");
        return nullptr;
    }
    Dialog* dialog = make(std::move(*t));
    if (!dialog->isComplete()) {
        warnUnusableTemplate(resourceId, "lacks a control of its dialog");
        delete dialog;
        return nullptr;
    }
    return dialog;
}

// The dialogs open now: Qt's top-level windows that are template dialogs
// ready for use and not ended.
std::vector<TemplateDialog*> openDialogs();
// An open dialog made from that template, or nullptr.
TemplateDialog* findOpenDialog(int resourceId);
// The open dialog of that kind, or nullptr.
template <class Dialog>
Dialog* findOpenDialog() {
    for (TemplateDialog* dialog : openDialogs())
        if (auto* found = qobject_cast<Dialog*>(dialog))
            return found;
    return nullptr;
}

// Converts milliseconds of the program's timers by the time scale (never below 10 ms).
int scaledInterval(int ms);

}  // namespace window
