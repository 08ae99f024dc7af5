#pragma once
// A dialog built from its template. Every control is a Qt widget found by its
// numeric id; the controls are placed in dialog units scaled to the dialog's
// width, so the whole template fills the window and resizing rescales it.

#include "window/main_window_base.h"
#include "window/resources.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <map>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QListView;
class QListWidget;
class QMenuBar;
class QScrollArea;
class QTimer;

namespace window {

// The commands every dialog knows: the shell's OK (the Enter key) and Cancel
// (the Escape key or the window's close button).
constexpr int kOkCommand = 1;
constexpr int kCancelCommand = 2;

enum class Notification { Clicked, SelectionChanged, DoubleClicked };

class TemplateDialog;

// What a dialog is made with besides its template.
struct DialogFrame {
    QString title;   // the window's caption and accessible name: the program's name
    QRect geometry;  // its place and size (a full-screen dialog takes the main window's); empty: 480 x 640
    QPointer<MainWindowBase> mainWindow;  // the window it brings to the front as it closes, if any
};

// The program's handlers for one dialog.
class DialogProcedure {
public:
    virtual ~DialogProcedure() = default;
    // The dialog and its controls exist; it shows once this returns.
    virtual void initDialog(TemplateDialog& dialog) = 0;
    // A button, radio button or check box was clicked, or a list box's
    // selection changed or a line was double-clicked. Only a user's actions
    // notify; changes the program makes through TemplateDialog never do.
    virtual void command(TemplateDialog& dialog, int id, Notification what) = 0;
    // A timer started with TemplateDialog::startDialogTimer fired.
    virtual void timer(TemplateDialog& dialog, int timerId);
};

class DialogSurface;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    // nullptr (with a warning line) when the template is missing or unreadable.
    static std::unique_ptr<TemplateDialog> create(int resourceId, QWidget* owner, const DialogFrame& frame = {});

    // The dialog is ready for use: from now on it counts among the open
    // dialogs (Exit ends it, a catalogue applies to it) until it ends.
    void markOpen() { ready_ = true; }
    bool isOpen() const { return ready_ && !ended_; }

    int resourceId() const { return template_.id; }
    const DialogTemplate& dialogTemplate() const { return template_; }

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

    // List boxes. A sorted list box inserts in its case-blind order. A list box
    // that shows the program's model (setListModel) has the model's lines:
    // listClear and listAdd leave it alone, the other functions read the
    // model's rows (text: Qt::DisplayRole, item data: Qt::UserRole).
    void listClear(int id);
    // The index of the new line, or -1 when there is no such list box.
    int listAdd(int id, const QString& text, qint64 itemData);
    int listCount(int id) const;
    QString listText(int id, int index) const;
    // The line's item data, or -1 when there is no such line.
    qint64 listData(int id, int index) const;
    // The selected line (the current one in a multiple-selection list), or -1.
    int listCurrent(int id) const;
    // Selects a line (-1: none).
    void listSetCurrent(int id, int index);
    // The selected lines, in ascending (displayed) order.
    std::vector<int> listSelected(int id) const;
    // The list box holding its own lines; nullptr once it shows a model.
    QListWidget* listBox(int id) const;
    // Any list box, holding its own lines or showing a model.
    QListView* listView(int id) const;
    // List box id shows model from now on (the caller keeps it, and it must
    // outlive the dialog or be replaced first); its lines are the model's rows.
    // Selecting and clicking notify as before. False when id is no list box.
    bool setListModel(int id, QAbstractItemModel* model);

    // A menu bar above the controls; the dialog takes ownership.
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }
    // Brings the main window of its frame to the front, if there is one.
    void frontMainWindow();

    // A repeating timer with the program's own id; the interval is scaled by
    // the time scale. Starting a running timer restarts it.
    void startDialogTimer(int timerId, int ms);
    void stopDialogTimer(int timerId);

    // Ends the dialog: runDialog returns code.
    void end(int code);
    bool hasEnded() const { return ended_; }
    int endCode() const { return endCode_; }

    void setProcedure(DialogProcedure* procedure) { procedure_ = procedure; }
    // Delivers a command to the procedure as a user's action would.
    void notify(int id, Notification what);

Q_SIGNALS:
    void ended();

protected:
    void accept() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    TemplateDialog(DialogTemplate t, QWidget* owner, const DialogFrame& frame);
    // Hands the user's actions on a control to the procedure as commands.
    void connectCommands(QWidget* control, int id);

    DialogTemplate template_;
    QPointer<MainWindowBase> mainWindow_;
    DialogSurface* surface_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    DialogProcedure* procedure_ = nullptr;
    std::map<int, QTimer*> timers_;
    bool ready_ = false;
    bool ended_ = false;
    int endCode_ = 0;
};

// The dialogs open now: Qt's top-level windows that are template dialogs
// ready for use and not ended.
std::vector<TemplateDialog*> openDialogs();
// The open dialog made from that template (the last opened), or nullptr.
TemplateDialog* findOpenDialog(int resourceId);

// Sets the text of a label, button, radio button, check box or edit box;
// false for any other widget. Every text a dialog or a catalogue sets goes
// through here.
bool setControlText(QWidget* control, const QString& text);

// Runs dialog resourceId until it ends and returns its end code. With an
// owner the owner is blocked meanwhile; without one every other window of the
// program stays usable. -1 when the template is missing.
int runDialog(int resourceId, QWidget* owner, const DialogFrame& frame, DialogProcedure& procedure);

// Converts milliseconds of the program's timers by the time scale (never below 10 ms).
int scaledInterval(int ms);

}  // namespace window
