// The window services: dialogs from their templates, controls by id, list
// boxes, menu bars from menu resources, the code page and the text table.

#include "window/code_page.h"
#include "window/menu_bar.h"
#include "window/resources.h"
#include "window/template_dialog.h"
#include "window/text_table.h"
#include "window/user_actions.h"

#include "platform/settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStandardItemModel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

#include <array>
#include <functional>
#include <tuple>
#include <map>

namespace {

// What the user did, paired with a control id in the recorded commands. Clicked covers buttons, OK
// and Cancel; a click on a list line counts as SelectionChanged even when that line was already
// selected.
enum class Action { Clicked, SelectionChanged, DoubleClicked };

// A dialog of a template that records what reaches it: what the user does to
// each control, by id, and OK and Cancel, which end it with 10 and 20.
class RecordingDialog : public window::TemplateDialog {
public:
    // Builds the dialog on the heap, since the constructor is private. An id whose template cannot
    // be loaded gives null, which callers passing a literal id do not check.
    static RecordingDialog* make(int resourceId, QWidget* owner = nullptr) {
        std::optional<window::DialogTemplate> t = window::loadDialogTemplate(resourceId);
        // The template is moved into the dialog, so t holds nothing of use after this.
        return t ? new RecordingDialog(std::move(*t), owner) : nullptr;
    }

    // In order of arrival. The tests compare the whole list, so a notification too many fails just
    // as a missing one does.
    std::vector<std::pair<int, Action>> commands;

    // Records the user's actions on list box id from now on, once it shows a model.
    void listenTo(int id) {
        using window::UserActions;
        // The listener is tied to the control that has this id at the moment of the call. When
        // setListModel puts another view in a list box's place, the constructor's connections
        // belong to the old control, so listenTo has to be called again.
        UserActions* actions = UserActions::of(control(id));
        // The id is captured by value, and this as the context object ends the connection when the
        // dialog is destroyed.
        connect(actions, &UserActions::clicked, this, [this, id] { commands.emplace_back(id, Action::Clicked); });
        connect(actions, &UserActions::selectionChanged, this,
                [this, id] { commands.emplace_back(id, Action::SelectionChanged); });
        connect(actions, &UserActions::doubleClicked, this,
                [this, id] { commands.emplace_back(id, Action::DoubleClicked); });
    }

    // The command is recorded before done, so it is already in the list when the end of the dialog
    // is announced. The code 10 is unlike 20 for Cancel, -5 for a dialog ended by runRecording and
    // -1 for none.
    void accept() override {
        commands.emplace_back(window::kOkCommand, Action::Clicked);
        done(10);
    }
    // Closing the window and pressing Escape both arrive here, so each is recorded as the Cancel
    // command and ends the dialog with 20.
    void reject() override {
        commands.emplace_back(window::kCancelCommand, Action::Clicked);
        done(20);
    }

private:
    // The loop reads dialogTemplate() because t has been moved into the base class. It listens to
    // each control of the template, labels included, so an unexpected notification from any of
    // them shows up in commands.
    RecordingDialog(window::DialogTemplate t, QWidget* owner) : TemplateDialog(std::move(t), owner, {}) {
        for (const window::ControlTemplate& c : dialogTemplate().controls)
            listenTo(c.id);
    }
};

// Shows a recording dialog, runs steps on it and waits until it has ended.
// The dialog's end code.
int runRecording(RecordingDialog* dialog, const std::function<void(RecordingDialog&)>& steps) {
    // The steps may end the dialog and it may be deleted by then; the QPointer turns null in that
    // case, where the plain pointer would dangle.
    QPointer<RecordingDialog> guard(dialog);
    // Stays -1 if the dialog never announces an end, a value that neither accept, reject nor the
    // fallback below uses.
    int code = -1;
    // The lambda writes to a local variable, so the dialog must not announce its end after this
    // function has returned.
    QObject::connect(dialog, &window::TemplateDialog::ended, [&code](int ended) { code = ended; });
    dialog->show();
    steps(*dialog);
    // Ends a dialog that the steps left open, so that it cannot stay on screen and block the next
    // test. The -5 tells this case from a real OK or Cancel. The guard is tested first because
    // hasEnded needs a living object.
    if (guard && !guard->hasEnded())
        guard->done(-5);
    return code;
}

// "1107 1122 2": the ids of the commands that reached a dialog, for a failure message.
QString commandIds(const std::vector<std::pair<int, Action>>& commands) {
    // The action's kind is left out: if the ids in a message match the expected ones, it is the
    // kind that differs.
    QStringList ids;
    for (const auto& command : commands)
        ids << QString::number(command.first);
    return ids.join(' ');
}

// The controls of every dialog template: id, kind and text, as the windows use them.
struct ControlCase {
    // The resource id of the dialog template. It is part of the key, because control ids repeat
    // between dialogs: 1122 is Suspend Search in 166 and AutoPlay in 168.
    int dialog;
    int id;
    // The Qt class name as the meta object reports it, compared as text, so a subclass with its
    // own Q_OBJECT would not match.
    const char* kind;
    // The text expected right after creation; it is empty for entry boxes, lists and status lines
    // that start blank.
    const char* text;
};

// Expected values written out by hand rather than read from the templates, so a changed template
// shows up as a failure. Some controls that later tests use, such as 1102, 1107 and 1108 of dialog
// 166, have no row here.
const ControlCase kControls[] = {
    {117, 1089, "QLabel", "Tunescout"},
    {117, 20008, "QLabel", "Automatic Music Search And Retrieval Utility"},
    {117, 40013, "QLabel", "Version"},
    {117, 20009, "QLabel", "1.0"},
    {117, 20011, "QLabel", "Produced"},
    {117, 20015, "QPushButton", "Close"},
    {118, 20013, "QLabel", "Select Language:"},
    {118, 20001, "QListWidget", ""},
    {118, 40009, "QPushButton", "Select"},
    {118, 20017, "QPushButton", "Ok"},
    {166, 1099, "QLabel", "What are you looking for?"},
    {166, 1100, "QLineEdit", ""},
    {166, 1110, "QLineEdit", ""},
    {166, 1105, "QPushButton", "Search"},
    {166, 1109, "QPushButton", "Delete"},
    {166, 1034, "QPushButton", "Close"},
    {166, 1106, "QRadioButton", "All Word"},
    {166, 1103, "QRadioButton", "Full"},
    {166, 1122, "QCheckBox", "Suspend Search"},
    {166, 1098, "QListWidget", ""},
    {166, 1123, "QLabel", ""},
    {168, 1112, "QLabel", "Located Music"},
    {168, 40048, "QListWidget", ""},
    {168, 1122, "QCheckBox", "AutoPlay"},
    {168, 1114, "QPlainTextEdit", ""},
    {168, 1117, "QLineEdit", ""},
    {168, 1124, "QLabel", ""},
    {168, 1121, "QRadioButton", "Full"},
};

}  // namespace

// Each test builds its own dialogs. What the tests share is the resource root and the platform
// settings, both process-wide, so a test that changes one puts it back before the next runs.
class WindowServicesTest : public QObject {
    Q_OBJECT

private slots:
    // Templates, menus and strings are read from Qt's compiled-in resources, whose paths begin
    // with a colon. This has to be set before the first dialog is created.
    void initTestCase() { window::setResourceRoot(":"); }

    void everyTemplateControlIsFoundByItsId() {
        for (const ControlCase& c : kControls) {
            // A fresh dialog for each row, so no row depends on what an earlier one did.
            auto dialog = window::TemplateDialog::create(c.dialog, nullptr);
            QVERIFY2(dialog, qPrintable(QString::number(c.dialog)));
            QWidget* w = dialog->control(c.id);
            QVERIFY2(w, qPrintable(QString("%1/%2").arg(c.dialog).arg(c.id)));
            QCOMPARE(w->metaObject()->className(), c.kind);
            QCOMPARE(dialog->controlText(c.id), QString(c.text));
            // Demands an accessible name of push buttons; for the other kinds the second half
            // makes the check pass.
            QVERIFY(!w->accessibleName().isEmpty() || QString(c.kind) != "QPushButton");
        }
        // An id that the template does not have gives a null control and a refused text, not a
        // crash.
        auto about = window::TemplateDialog::create(117, nullptr);
        QVERIFY(!about->control(4711));
        QVERIFY(!about->setControlText(4711, "x"));
    }

    void aMissingTemplateOrMenuIsAFailureTheCallerSees() {
        QVERIFY(!window::TemplateDialog::create(999, nullptr));
        QVERIFY(!window::createMenuBar(999, nullptr));

        // A resource folder with one unreadable template and nothing else, so both a file that
        // fails to parse and a string table that is absent are tried.
        QTemporaryDir broken;
        QDir(broken.path()).mkpath("dialogs");
        QFile file(broken.path() + "/dialogs/117.json");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{ not json");
        file.close();
        window::setResourceRoot(broken.path());
        QVERIFY(!window::TemplateDialog::create(117, nullptr));
        QVERIFY(!window::loadString(113));
        // Back to the compiled-in resources, on which the later tests depend. Creating 117 again
        // then shows that the earlier failure was not remembered.
        window::setResourceRoot(":");
        QVERIFY(window::TemplateDialog::create(117, nullptr));
    }

    // 1106 and 1108 belong to one group and 1102 to another: checking 1108 clears 1106 and leaves
    // 1102 as it was.
    void radioGroupsExcludeOnlyTheirOwnButtons() {
        auto dialog = window::TemplateDialog::create(166, nullptr);
        dialog->setChecked(1106, true);
        dialog->setChecked(1102, true);
        QVERIFY(dialog->isChecked(1106));
        QVERIFY(dialog->isChecked(1102));
        dialog->setChecked(1108, true);
        QVERIFY(!dialog->isChecked(1106));
        QVERIFY(dialog->isChecked(1108));
        QVERIFY(dialog->isChecked(1102));
        // Qt ignores setChecked(false) on the checked button of an exclusive group, so the dialog
        // has to work around that. Afterwards no button of this group is checked.
        dialog->setChecked(1108, false);
        QVERIFY(!dialog->isChecked(1108));
    }

    void listBoxesKeepDataAndSortCaseBlind() {
        auto language = window::TemplateDialog::create(118, nullptr);
        // Added out of order, with capitals mixed in. Plain byte order would put Basque and
        // Chechen before afr.
        for (const char* name : {"zulu", "Basque", "afr", "Chechen", "ch'ti"})
            language->listAdd(20001, name, 7);
        QStringList shown;
        for (int i = 0; i < language->listCount(20001); ++i)
            shown << language->listText(20001, i);
        // "ch'ti" comes before "Chechen" because the apostrophe is compared as a character and is
        // lower than "e"; a comparison that skips punctuation would swap the two.
        QCOMPARE(shown, QStringList({"afr", "Basque", "ch'ti", "Chechen", "zulu"}));

        auto search = window::TemplateDialog::create(166, nullptr);
        // This list keeps the order of adding: "b" gets index 0 and "a" index 1. listAdd returns
        // the index of the new line.
        QCOMPARE(search->listAdd(1098, "b", 5), 0);
        QCOMPARE(search->listAdd(1098, "a", 3), 1);
        QCOMPARE(search->listAdd(1098, "", -1), 2);
        QCOMPARE(search->listData(1098, 1), 3);
        QCOMPARE(search->listData(1098, 2), -1);
        // An index past the end gives -1, the same value as a line stored with -1, so a caller
        // cannot tell the two apart by the data alone.
        QCOMPARE(search->listData(1098, 9), -1);
        QCOMPARE(search->listCurrent(1098), -1);
        search->listSetCurrent(1098, 1);
        QCOMPARE(search->listCurrent(1098), 1);
        // Setting -1 takes the selection away again.
        search->listSetCurrent(1098, -1);
        QCOMPARE(search->listCurrent(1098), -1);
    }

    // Changes the program makes never notify; a user's click always does, also
    // on the line already selected, and a double click after it.
    void onlyAUsersActionsNotify() {
        // The constructor already listens to the controls, so any notification from the program's
        // own changes below would be in commands when the steps begin.
        RecordingDialog* dialog = RecordingDialog::make(166);
        dialog->listAdd(1098, "first", 0);
        dialog->listAdd(1098, "second", 1);
        dialog->listSetCurrent(1098, 0);
        dialog->setChecked(1122, true);
        // A failed check inside the steps leaves just the lambda. runRecording then ends the
        // dialog with -5, so the comparison with 20 fails too.
        int code = runRecording(dialog, [](RecordingDialog& d) {
            QListWidget* list = d.listBox(1098);
            QVERIFY(d.commands.empty());
            // Taken once the dialog is shown, as the line's rectangle depends on the laid-out
            // list.
            QRect second = list->visualItemRect(list->item(1));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseClick(static_cast<QAbstractButton*>(d.control(1105)), Qt::LeftButton);
            // The two clicks give one SelectionChanged each, the second although the line was
            // already selected. The double click gives one more and then DoubleClicked, and the
            // button's click comes last.
            std::vector<std::pair<int, Action>> expected{{1098, Action::SelectionChanged},
                                                         {1098, Action::SelectionChanged},
                                                         {1098, Action::SelectionChanged},
                                                         {1098, Action::DoubleClicked},
                                                         {1105, Action::Clicked}};
            QVERIFY2(d.commands == expected, qPrintable(commandIds(d.commands)));
            // Closing the window goes through reject, which adds Cancel and gives the end code 20.
            d.close();
            QCOMPARE(d.commands.back(), std::make_pair(window::kCancelCommand, Action::Clicked));
        });
        QCOMPARE(code, 20);
    }

    // A list box given the program's model shows its rows in the list box's
    // place and name; the list functions read them, the program's own lines
    // stay out, and only a user's actions notify, as with a list of lines.
    void aListBoxShowsTheProgramsModel() {
        QStandardItemModel model;
        // The number goes into Qt::UserRole, where listData looks for it. The empty last line with
        // -1 repeats the kind of row that the lists of lines are tested with.
        for (auto [text, data] : {std::pair{"first", 11}, {"second", 12}, {"", -1}}) {
            auto* row = new QStandardItem(text);
            row->setData(qint64(data), Qt::UserRole);
            model.appendRow(row);
        }
        RecordingDialog* dialog = RecordingDialog::make(168);
        // 1114 is a text box, not a list box, so the model is refused.
        QVERIFY(!dialog->setListModel(1114, &model));
        QVERIFY(dialog->setListModel(40048, &model));
        // The view that now has this id is not the one the constructor listened to; without this
        // call no click on it would be recorded.
        dialog->listenTo(40048);
        dialog->listSetCurrent(40048, 0);
        int code = runRecording(dialog, [&model](RecordingDialog& d) {
            QListView* list = d.listView(40048);
            // listBox gives null because the view is no longer a QListWidget; code that may meet a
            // model has to use listView.
            QVERIFY(list && list->model() == &model && !d.listBox(40048));
            QCOMPARE(d.control(40048), list);
            QCOMPARE(list->objectName(), QString("control_40048"));
            QCOMPARE(list->accessibleName(), QString("Located Music"));
            QVERIFY(list->isVisible() && list->height() > 0);
            // The rows belong to the model, so adding is refused with -1 and clearing leaves the
            // three rows in place.
            QCOMPARE(d.listAdd(40048, "refused", 5), -1);
            d.listClear(40048);
            QCOMPARE(d.listCount(40048), 3);
            QCOMPARE(d.listText(40048, 1), QString("second"));
            QCOMPARE(d.listData(40048, 1), qint64(12));
            QCOMPARE(d.listData(40048, 2), qint64(-1));
            // Row 3 is one past the end and gives -1, as for a list of lines.
            QCOMPARE(d.listData(40048, 3), qint64(-1));
            QCOMPARE(d.listCurrent(40048), 0);
            QVERIFY(d.commands.empty());
            QRect second = list->visualRect(model.index(1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QCOMPARE(d.listCurrent(40048), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
            // A selection made by the program: it changes what listSelected returns but adds
            // nothing to the expected commands below.
            d.listSetCurrent(40048, 2);
            QCOMPARE(d.listSelected(40048), std::vector<int>{2});
            // A second model replaces the first in the same list box.
            QStandardItemModel other;
            // This model lives in the lambda, so the dialog is closed before the lambda returns
            // and the model goes.
            other.appendRow(new QStandardItem("only"));
            QVERIFY(d.setListModel(40048, &other));
            // The second model goes into the same view, so the connections made by listenTo stay
            // valid, unlike after the first setListModel.
            QCOMPARE(d.listView(40048), list);
            QCOMPARE(d.listCount(40048), 1);
            d.close();
            std::vector<std::pair<int, Action>> expected{{40048, Action::SelectionChanged},
                                                         {40048, Action::SelectionChanged},
                                                         {40048, Action::SelectionChanged},
                                                         {40048, Action::DoubleClicked},
                                                         {2, Action::Clicked}};
            QVERIFY2(d.commands == expected, qPrintable(commandIds(d.commands)));
        });
        QCOMPARE(code, 20);
    }

    // A screen reader changes a radio button or check box through its Toggle
    // action, which toggles without a click: the dialog hears of it once, as
    // of a click. A mouse click still notifies once, and so does nothing else.
    void aToggleFromAScreenReaderNotifiesLikeAClick() {
        // Does what a screen reader does: it asks for the widget's accessible interface and runs
        // the Toggle action by name, with no mouse or key event.
        auto toggle = [](QWidget* w) {
            QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(w)->actionInterface();
            QVERIFY(actions && actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            actions->doAction(QAccessibleActionInterface::toggleAction());
        };
        RecordingDialog* dialog = RecordingDialog::make(166);
        dialog->setChecked(1106, true);
        int code = runRecording(dialog, [&](RecordingDialog& d) {
            toggle(d.control(1107));  // Any Word: the group's All Word is cleared
            // Waits, because the notification may arrive through the event loop. One is expected
            // although two buttons change state: 1107 goes on and 1106 off.
            QTRY_COMPARE(d.commands.size(), size_t(1));
            QVERIFY(d.isChecked(1107) && !d.isChecked(1106));
            toggle(d.control(1122));  // Suspend Search on
            toggle(d.control(1122));  // and off again
            // One from the radio button and two from the check box, which is toggled on and off.
            QTRY_COMPARE(d.commands.size(), size_t(3));
            QTest::mouseClick(static_cast<QAbstractButton*>(d.control(1108)), Qt::LeftButton);
            QWidget* suspend = d.control(1122);  // clicked on its box, at the left
            // A check box takes clicks on its box and label only, and the widget may be wider than
            // these, so its centre could miss.
            QTest::mouseClick(suspend, Qt::LeftButton, {}, QPoint(5, suspend->height() / 2));
            // These two changes come from the program and must leave the list as it is.
            d.setChecked(1106, true);
            d.setChecked(1122, false);
            QTest::qWait(50);  // any late notification would arrive now
            d.close();
            // Three from the Toggle action, two from the mouse, then Cancel from closing. A button
            // reported both as toggled and as clicked would appear twice.
            std::vector<std::pair<int, Action>> expected{{1107, Action::Clicked}, {1122, Action::Clicked},
                                                         {1122, Action::Clicked}, {1108, Action::Clicked},
                                                         {1122, Action::Clicked}, {2, Action::Clicked}};
            QVERIFY2(d.commands == expected, qPrintable(commandIds(d.commands)));
        });
        QCOMPARE(code, 20);
    }

    // Enter in an entry box presses the template's default button (Search)
    // and never ends a dialog; without a default button it does nothing.
    // Escape is Cancel. The program's timers follow the time scale.
    void enterPressesTheDefaultButtonEscapeIsCancelAndTimersFollowTheTimeScale() {
        int code = runRecording(RecordingDialog::make(166), [](RecordingDialog& d) {
            // Return and the keypad's Enter are different keys in Qt, so each is tried, in a
            // different entry box.
            QTest::keyClick(d.control(1100), Qt::Key_Return);
            QTest::keyClick(d.control(1110), Qt::Key_Enter);
            QVERIFY(!d.hasEnded());
            QTest::keyClick(d.control(1100), Qt::Key_Escape);
            std::vector<std::pair<int, Action>> expected{
                {1105, Action::Clicked}, {1105, Action::Clicked}, {2, Action::Clicked}};
            QVERIFY2(d.commands == expected, qPrintable(commandIds(d.commands)));
        });
        QCOMPARE(code, 20);

        code = runRecording(RecordingDialog::make(168), [](RecordingDialog& d) {
            QTest::keyClick(d.control(1117), Qt::Key_Return);
            QTest::keyClick(d.control(1117), Qt::Key_Escape);
            // Escape accounts for the single command; Return added none, as this template has no
            // default button.
            QVERIFY2(d.commands.size() == 1, qPrintable(commandIds(d.commands)));
        });
        QCOMPARE(code, 20);

        platform::Settings before = platform::settings();
        // The settings are process-wide, and a failed comparison returns from the test at once;
        // the scope guard puts them back either way.
        auto restore = qScopeGuard([&] { platform::setSettings(before); });
        platform::Settings scaled = before;
        // 1000 ms at scale 0.05 becomes 50. At scale 0 the product would be 0, but the result is
        // 10, so a timer does not fire without pause.
        for (auto [scale, ms, interval] : {std::tuple{1.0, 1000, 1000}, {0.05, 1000, 50}, {0.0, 1000, 10}}) {
            scaled.timeScale = scale;
            platform::setSettings(scaled);
            QCOMPARE(window::scaledInterval(ms), interval);
        }
    }

    // Screen readers hear radio buttons as radio buttons, with their check
    // state, and check boxes as check boxes.
    void radioButtonsAreAnnouncedAsRadioButtons() {
        for (int id : {166, 168}) {
            auto dialog = window::TemplateDialog::create(id, nullptr);
            for (const window::ControlTemplate& c : dialog->dialogTemplate().controls) {
                if (c.kind != "radio" && c.kind != "checkbox")
                    continue;
                QString where = QString("%1/%2").arg(id).arg(c.id);
                // Checked right before its state is read, because checking the next button of the
                // same group clears this one.
                dialog->setChecked(c.id, true);
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog->control(c.id));
                QVERIFY2(face, qPrintable(where));
                QCOMPARE(face->role(), c.kind == "radio" ? QAccessible::RadioButton : QAccessible::CheckBox);
                // A button must be announced as checkable as well as checked, or a screen reader
                // would not offer to change it.
                QVERIFY2(face->state().checkable && face->state().checked, qPrintable(where));
            }
        }
    }

    // The list that grows takes the free height; the controls below it move
    // down by as much, keeping their order and spacing. At the start size the
    // located-music list shows at least ten lines.
    void theGrowingListTakesTheFreeHeight_data() {
        // Each row names a dialog, its growing list and its bottom control; the test below runs
        // once per row.
        QTest::addColumn<int>("dialogId");
        QTest::addColumn<int>("listId");
        QTest::addColumn<int>("lowestId");  // the control at the template's bottom
        QTest::newRow("saved queries") << 166 << 1098 << 1123;
        QTest::newRow("located music") << 168 << 40048 << 1121;
        QTest::newRow("languages") << 118 << 20001 << 20017;
    }
    void theGrowingListTakesTheFreeHeight() {
        QFETCH(int, dialogId);
        QFETCH(int, listId);
        QFETCH(int, lowestId);
        auto dialog = window::TemplateDialog::create(dialogId, nullptr);
        // Forty lines are more than the list has to show, and sizeHintForRow(0) needs at least one
        // line to give a height.
        for (int i = 0; i < 40; ++i)
            dialog->listAdd(listId, QString("line %1").arg(i), i);
        dialog->resize(480, 640);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QListWidget* list = dialog->listBox(listId);
        QWidget* surface = list->parentWidget();
        // Whole lines only: integer division turns a viewport of 215 pixels with rows of 20 into
        // 10.
        int lines = list->viewport()->height() / list->sizeHintForRow(0);
        QVERIFY2(lines >= 10, qPrintable(QString("%1 lines shown").arg(lines)));
        // The bottom control ends within a line of the window's bottom, nothing below it.
        QWidget* lowest = dialog->control(lowestId);
        // QRect::bottom() is top plus height minus 1, so a control that touches the lower edge
        // leaves a room of 1: on a surface of 640, top 600 and height 40 give bottom 639. A
        // negative room means it is cut off.
        int room = surface->height() - lowest->geometry().bottom();
        QVERIFY2(room >= 0 && room < list->sizeHintForRow(0) * 2, qPrintable(QString::number(room)));

        // Geometry by control id at the first size, to compare with after the window has grown.
        std::map<int, QRect> before;
        for (const window::ControlTemplate& c : dialog->dialogTemplate().controls)
            before[c.id] = dialog->control(c.id)->geometry();
        dialog->resize(480, 840);
        // Of the 200 pixels added, more than 150 must reach the list. The check is retried because
        // the new layout may come with a later event.
        QTRY_VERIFY(list->height() > before[listId].height() + 150);
        int grown = list->height() - before[listId].height();
        for (const window::ControlTemplate& c : dialog->dialogTemplate().controls) {
            QRect now = dialog->control(c.id)->geometry();
            // A control counts as below when its template position passes the first condition and
            // its top stood at or under the list's bottom edge before the change.
            bool below = c.rect.y() >= 9 && before[c.id].top() >= before[listId].bottom();
            QString where = QString::number(c.id);
            // With a growth of 200, a button below the list goes from top 500 to 700 at the same
            // height, while the list keeps its top and goes from height 300 to 500. Controls above
            // or beside it do not change.
            QCOMPARE(now.top(), before[c.id].top() + (below && c.id != listId ? grown : 0));
            QCOMPARE(now.height(), before[c.id].height() + (c.id == listId ? grown : 0));
        }
    }

    // A static text is aligned and ordered as its dialog is laid out, whatever
    // its text begins with: right to left, a line that begins with a Latin
    // word stands at the right and runs right to left, as one in Arabic does.
    void staticTextsFollowTheDialogsDirection_data() {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<QString>("text");
        // This text and the next hold the same words in opposite order. Automatic direction goes
        // by the first letter with a direction of its own, so it would treat the two differently;
        // the dialog's direction must win for both.
        const QString latinFirst = QString::fromUtf8("Openverse 3 \u00B7 \u0627\u0644\u0623\u0631\u0634\u064A\u0641 1");
        const QString arabicFirst = QString::fromUtf8("\u0627\u0644\u0623\u0631\u0634\u064A\u0641 1 \u00B7 Openverse 3");
        QTest::newRow("right to left, Latin first") << Qt::RightToLeft << latinFirst;
        QTest::newRow("right to left, Arabic first") << Qt::RightToLeft << arabicFirst;
        QTest::newRow("right to left, English alone") << Qt::RightToLeft << QString("Not searched yet");
        QTest::newRow("left to right, Arabic first") << Qt::LeftToRight << arabicFirst;
        QTest::newRow("left to right, Latin first") << Qt::LeftToRight << latinFirst;
    }
    void staticTextsFollowTheDialogsDirection() {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(QString, text);
        auto dialog = window::TemplateDialog::create(166, nullptr);
        dialog->setLayoutDirection(direction);
        dialog->resize(480, 640);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Set after the dialog is shown, so the label has to apply the direction to a new text and
        // not just at creation.
        QVERIFY(dialog->setControlText(1123, text));
        auto* label = qobject_cast<QLabel*>(dialog->control(1123));
        QVERIFY(label);
        // The text as the painter lays it out in a given direction, on the label's background.
        auto drawn = [&](Qt::LayoutDirection as) {
            // The image has the label's size in logical pixels, so it can equal the grabbed one
            // only where the device pixel ratio is 1.
            QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(label->palette().color(QPalette::Window));
            QPainter painter(&image);
            painter.setFont(label->font());
            painter.setPen(label->palette().color(QPalette::WindowText));
            // visualAlignment turns left into right for a right-to-left layout, which settles
            // where the line stands. The force flag settles the order of the words, overriding
            // what the text begins with.
            int flags = QStyle::visualAlignment(as, Qt::AlignLeft | Qt::AlignTop).toInt() | Qt::TextWordWrap |
                        (as == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
            painter.drawText(label->contentsRect(), flags, text);
            return image;
        };
        // Two QImages of different formats do not compare equal, so the grab is converted to the
        // format that drawn uses.
        QImage shown = label->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        Qt::LayoutDirection other = direction == Qt::RightToLeft ? Qt::LeftToRight : Qt::RightToLeft;
        // If both directions gave the same picture, the comparison after this would pass whatever
        // the label did.
        QVERIFY2(drawn(other) != drawn(direction), "the two directions look apart");
        QCOMPARE(shown, drawn(direction));
    }

    // A dialog's window names the program, in every language.
    void dialogsCarryTheProductName() {
        for (int id : {117, 118, 166, 168}) {
            // The title is handed over by the caller; it must reach both the window title and the
            // name that screen readers announce.
            auto dialog = window::TemplateDialog::create(id, nullptr, {"Tunescout", QRect(), nullptr});
            QCOMPARE(dialog->windowTitle(), QString("Tunescout"));
            QCOMPARE(dialog->accessibleName(), QString("Tunescout"));
        }
    }

    // An owned dialog blocks its owner; one without an owner leaves it usable.
    void ownerDecidesWhatStaysUsable() {
        QWidget owner;
        owner.show();
        bool ownerBlocked = false;
        // The steps do not close the dialog, so runRecording ends it. That matters here: if it
        // stayed modal, the check without an owner would find it.
        runRecording(RecordingDialog::make(168, &owner), [&](RecordingDialog& d) {
            ownerBlocked = QApplication::activeModalWidget() == &d;
        });
        QVERIFY(ownerBlocked);
        // With no owner there must be no modal widget at all, not just a different one.
        runRecording(RecordingDialog::make(166),
                     [&](RecordingDialog&) { ownerBlocked = QApplication::activeModalWidget() != nullptr; });
        QVERIFY(!ownerBlocked);
    }

    // At the start size every text is shown whole in the template's font size.
    void textsFitAtTheStartSize() {
        for (int id : {117, 118, 166, 168}) {
            auto dialog = window::TemplateDialog::create(id, nullptr);
            dialog->resize(480, 640);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            QFont reference;
            for (const window::ControlTemplate& c : dialog->dialogTemplate().controls) {
                QWidget* w = dialog->control(c.id);
                QVERIFY2(w->width() > 0 && w->height() > 0, qPrintable(QString::number(c.id)));
                QVERIFY2(w->x() + w->width() <= dialog->width(), qPrintable(QString::number(c.id)));
                // Texts of three characters or fewer, such as "1.0", are not measured.
                if (c.kind == "static" && c.text.size() > 3) {
                    auto* label = static_cast<QLabel*>(w);
                    // The height a text needs when wrapped at the label's width; 10000 is simply
                    // more than any of them takes. One pixel of difference is tolerated below.
                    QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                                     Qt::TextWordWrap, label->text());
                    QVERIFY2(needed.height() <= label->height() + 1, qPrintable(QString::number(c.id)));
                }
            }
            // Scaled to the window: larger than the template's 8 points.
            QVERIFY(dialog->control(dialog->dialogTemplate().controls.front().id)->font().pointSizeF() > 12);
        }
    }

    void aLongTranslationShrinksItsControlOnly() {
        auto dialog = window::TemplateDialog::create(166, nullptr);
        dialog->resize(480, 640);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Read after the window is exposed, when the font has been fitted to the start size.
        double before = dialog->control(1106)->font().pointSizeF();
        dialog->setControlText(1106, "Alle Suchwoerter");
        // The longer text makes its own control's font smaller, while the neighbour 1107 keeps its
        // size. The accessible name follows the new text.
        QVERIFY(dialog->control(1106)->font().pointSizeF() < before);
        QCOMPARE(dialog->control(1107)->font().pointSizeF(), before);
        QCOMPARE(dialog->control(1106)->accessibleName(), QString("Alle Suchwoerter"));
    }

    void menuBarsCarryCommandIds() {
        // Created without a parent, so the test owns the menu bar and the unique_ptr deletes it.
        std::unique_ptr<QMenuBar> bar(window::createMenuBar(116, nullptr));
        QVERIFY(bar);
        QList<QAction*> popups = bar->actions();
        QCOMPARE(popups.size(), 2);
        QCOMPARE(popups[0]->text(), QString("Show"));
        QCOMPARE(popups[1]->text(), QString("Help"));
        QStringList right;
        // Each entry becomes its command id and text, such as "40004 Help", and a separator "-",
        // so one comparison covers ids, texts and order.
        for (QAction* a : popups[1]->menu()->actions())
            right << (a->isSeparator() ? QString("-") : QString("%1 %2").arg(a->data().toInt()).arg(a->text()));
        QCOMPARE(right, QStringList({"40004 Help", "40034 Online Help", "40005 Language", "-", "40006 About",
                                     "40007 Hide", "40008 Exit"}));
        // The search goes through both popups: 40047 is not in the Help list above, so it is found
        // under Show. An unknown id gives null.
        QAction* search = window::findMenuCommand(bar.get(), 40047);
        QVERIFY(search);
        QCOMPARE(search->text(), QString("Search"));
        QVERIFY(!window::findMenuCommand(bar.get(), 12345));
    }

    void codePageRoundTripsAndNarrowCopy() {
        // In Windows-1252, 0x80 is the euro sign and 0x9F is U+0178. The code page assigns nothing
        // to 0x81, so it is carried over as U+0081 and the way back gives the same bytes.
        std::string bytes = "Patois d\xB4Ille \x80 \x9F \x81";
        QString text = window::fromDeviceCodePage(bytes);
        QCOMPARE(text, QString::fromUtf8("Patois d\u00B4Ille \u20AC \u0178 \u0081"));
        QCOMPARE(window::toDeviceCodePage(text), bytes);
        // A character outside the code page, here a Cyrillic letter, becomes a question mark.
        QCOMPARE(window::toDeviceCodePage(QString::fromUtf8("\u0416")), std::string("?"));
        // narrowCopy keeps the low byte of each character and does not convert: U+20AC becomes
        // 0xAC, where toDeviceCodePage gives 0x80.
        QCOMPARE(window::narrowCopy(QString::fromUtf8("d\u00B4I\u20AC")), std::string("d\xB4I\xAC"));
    }

    void textTableSlotsHoldNinetyNineCharacters() {
        window::TextTable table;
        // The flag says whether a catalogue may replace these texts: no for 113 and 125, yes for
        // 116 and 123. The slots are filled from the string resources.
        table.addSlots(std::array{113, 125}, false);
        table.addSlots(std::array{116, 123}, true);
        QCOMPARE(table.text(113), QString("Tunescout"));
        QCOMPARE(table.text(123), QString("Use CF Card ?"));
        QVERIFY(!table.text(125).isEmpty());
        // 120 was never added, so it counts as not settable, like a slot that is closed to the
        // catalogue.
        QVERIFY(table.catalogueMaySet(116) && !table.catalogueMaySet(113) && !table.catalogueMaySet(120));
        // A text that is too long is accepted and cut: of 150 characters, 99 are kept.
        QVERIFY(table.setText(116, QString(150, 'x')));
        QCOMPARE(table.text(116).size(), 99);
        // Setting a text does not create a slot: the call is refused and reading the id still
        // gives an empty text.
        QVERIFY(!table.setText(120, "x"));
        QCOMPARE(table.text(120), QString());
    }
};

// Supplies main with a QApplication, which widgets need, and runs the private slots in the order
// they are declared.
QTEST_MAIN(WindowServicesTest)
#include "window_services_test.moc"
