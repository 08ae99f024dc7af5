// The main window and the About dialog, driven in this process: the menu
// commands, the keys, the background picture, the accessible names.

#include "shell_fixture.h"

#include "database_rows.h"

#include "store/database.h"
#include "store/storage.h"

#include "i18n/language_dialog.h"
#include "i18n/language_state.h"

#include "shell/about_dialog.h"
#include "shell/main_window.h"
#include "shell/product.h"
#include "ui/control_ids.h"
#include "ui/results_dialog.h"
#include "ui/search_dialog.h"
#include "window/menu_bar.h"
#include "window/process_wide.h"
#include "window/template_dialog.h"

#include "platform/device_fs.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

// Says yes to whatever the desktop is asked to open, and opens nothing.
class OpenNothing : public window::Opener {
public:
    bool open(const QString&) override { return true; }
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false passes the event on, so the watched widget still paints and counting changes
    // nothing in its behaviour.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// One solid colour makes a sampled pixel exact however the picture is scaled or tiled. A failed
// QVERIFY marks the test as failed but returns only from this helper, so the calling test goes on
// with its next line.
void writePicture(const std::string& hostPath, QColor colour) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(QString::fromStdString(hostPath), "BMP"));
}

}  // namespace

// Qt Test runs init before and cleanup after each test function, and once per row where a matching
// _data function exists, so each row starts with a new device folder and a new window. The fixture
// object itself lives through the whole run, so members that init does not reset carry over.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    std::unique_ptr<testsupport::TempDevice> device_;
    // The window is created from this state and is recorded in its mainWindow pointer. Declared
    // before window_, it is also destroyed after it.
    i18n::LanguageState language_;
    const std::string backgroundBitmapPath_ = "\\Program Files\\Tunescout\\Tunescout.bmp";
    std::unique_ptr<shell::MainWindow> window_;
    // Empty until the window reports the end of the program. This keeps "has not ended" apart from
    // an end with code 0.
    std::optional<int> endCode_;

    QAction* command(int id) { return window::findMenuCommand(window_->menuBar(), id); }

    // The window is minimized; whatever runs next must bring it back.
    void minimize() {
        // The window system may report the new state late, so QTRY_VERIFY runs events until it
        // arrives. A later check that the window came back would prove nothing if it had never
        // been minimized.
        window_->showMinimized();
        QTRY_VERIFY(window_->isMinimized());
    }

private slots:
    void initTestCase() {
        shelltest::isolateRuntimeFolder(runtime_);
        window::setOpener(std::make_unique<OpenNothing>());
    }

    void init() {
        // State left in the process by the previous test goes first. The new device is then put to
        // use before the store and the window are set up, as paths on the device resolve to its
        // folder on the host.
        shelltest::resetProgramState();
        device_ = std::make_unique<testsupport::TempDevice>();
        shelltest::useDevice(*device_);
        language_ = shelltest::englishLanguage();
        store::PrepareStore(1);
        window_ = shell::MainWindow::create(language_, backgroundBitmapPath_, QString());
        QVERIFY(window_);
        // The value from the previous test would otherwise still be here and make the "has not
        // ended" checks fail.
        endCode_.reset();
        window_->setEndOfProgram([this](int code) { endCode_ = code; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        // The window goes while its device folder still exists, because its painting reads the
        // picture from there.
        window_.reset();
        device_.reset();
    }

    void theWindowHasItsMenuAndStartSize() {
        QCOMPARE(window_->windowTitle(), QString("Tunescout"));
        QCOMPARE(window_->size(), QSize(480, 640));
        QCOMPARE(language_.mainWindow.data(), window_.get());
        QCOMPARE(language_.menuId, 116);
        // The ids are written as numbers, not taken from the shell constants, so a renumbered menu
        // entry fails here. The message names the missing id.
        for (int id : {40047, 40048, 40004, 40034, 40005, 40006, 40007, 40008})
            QVERIFY2(command(id), qPrintable(QString::number(id)));
        QVERIFY(!window_->windowIcon().isNull());
    }

    // Search runs without an owner, Results and Language over the window; the
    // window is in front again when they have closed.
    void dialogCommandsRunTheirDialogs_data() {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<bool>("owned");
        QTest::newRow("search") << shell::kSearchCommand << false;
        QTest::newRow("results") << shell::kResultsCommand << true;
        QTest::newRow("language") << shell::kLanguageCommand << true;
    }
    void dialogCommandsRunTheirDialogs() {
        QFETCH(int, commandId);
        QFETCH(bool, owned);
        minimize();
        int dialogId = commandId == shell::kSearchCommand    ? ui::kSearchDialog
                       : commandId == shell::kResultsCommand ? ui::kResultsDialog
                                                             : i18n::kLanguageDialog;
        command(commandId)->trigger();
        // A QPointer turns null when the dialog is destroyed, which is how the deletion is
        // observed below.
        QPointer<window::TemplateDialog> dialog = window::findOpenDialog(dialogId);
        QVERIFY(dialog && dialog->isVisible());
        // Compares two truth values: the search row expects false, so a search dialog with the
        // main window as parent fails as surely as a results dialog without it.
        QCOMPARE(dialog->parentWidget() == window_.get(), owned);
        dialog->close();
        // The window must be back by the time close() returns, so this is checked without running
        // events. The dialog object is deleted later from the event loop, hence the QTRY_VERIFY
        // that follows.
        QVERIFY(!window_->isMinimized());
        QTRY_VERIFY(dialog.isNull());
        QVERIFY(!endCode_);
    }

    // A dialog's command while that dialog is open brings it to the front
    // instead of a second copy, which Exit and a language switch would miss.
    void aSecondCommandBringsTheOpenDialogForward_data() {
        QTest::addColumn<int>("commandId");
        QTest::addColumn<int>("dialogId");
        QTest::newRow("search") << shell::kSearchCommand << ui::kSearchDialog;
        QTest::newRow("results") << shell::kResultsCommand << ui::kResultsDialog;
        QTest::newRow("language") << shell::kLanguageCommand << i18n::kLanguageDialog;
        QTest::newRow("about") << shell::kAboutCommand << shell::kAboutDialog;
    }
    void aSecondCommandBringsTheOpenDialogForward() {
        QFETCH(int, commandId);
        QFETCH(int, dialogId);
        // Walks all top-level widgets because findOpenDialog hands back a single dialog and could
        // not reveal a second one. Dialogs that have ended are skipped, as they linger until the
        // event loop deletes them.
        auto openCopies = [dialogId] {
            std::vector<window::TemplateDialog*> open;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<window::TemplateDialog*>(w);
                if (d && d->resourceId() == dialogId && !d->hasEnded())
                    open.push_back(d);
            }
            return open;
        };
        command(commandId)->trigger();
        QCOMPARE(openCopies().size(), size_t(1));
        QPointer<window::TemplateDialog> first = openCopies().front();
        // Minimizing the first dialog makes "brought forward" visible: the second command has to
        // restore this one and still leave the count at one.
        first->showMinimized();
        QTRY_VERIFY(first->isMinimized());
        command(commandId)->trigger();
        QCOMPARE(openCopies().size(), size_t(1));
        QTRY_VERIFY(first && !first->isMinimized());
        first->close();
        QVERIFY(!endCode_);
    }

    // The window's thread waits only a moment for a database another program
    // has locked (the workers wait ten seconds).
    void theWindowWaitsOnlyAMomentForALockedDatabase() {
        std::string file, queryTable, musicTable;
        QVERIFY(store::GetDatabasePaths(file, queryTable, musicTable));
        // The lock is held until the end of the function, so the query below meets it for its
        // whole wait.
        testsupport::DatabaseLock lock(platform::hostPath(file));
        QVERIFY(lock.held());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(store::HighestQueryId(), -1);
        // The limit of 5000 ms leaves room for a slow machine yet stays well under the ten seconds
        // of the workers, so using their wait here would fail. The message shows the measured
        // time.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // A current catalogue is laid over the About dialog when it opens.
    void aboutTakesTheCurrentCatalogue() {
        const std::string path = "\\Program Files\\Tunescout\\Tunescout.emn.test";
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // and closed before the dialog opens. Binary mode keeps the line ending exactly as
        // written.
        std::ofstream(platform::hostPath(path), std::ios::binary)
            << "117;CONTROL;IDC_PRODUCED;20011;TEXT=\"Hergestellt\"\r\n";
        // Set after the window was created, so the test passes only if the path is looked up when
        // the dialog opens. The catalogue has one entry: control 20011 changes to the German word,
        // while the close button, which has no entry, keeps "Close".
        language_.cataloguePath = path;
        command(shell::kAboutCommand)->trigger();
        window::TemplateDialog* d = window::findOpenDialog(shell::kAboutDialog);
        QVERIFY(d && d->isVisible());
        // The texts are copied and the dialog closed before anything is compared, because a failed
        // QCOMPARE leaves the function at once and would leave the dialog open.
        QString produced = d->controlText(20011);
        QString close = d->controlText(shell::kAboutCloseButton);
        d->close();
        language_.cataloguePath.clear();
        QCOMPARE(produced, QString("Hergestellt"));
        QCOMPARE(close, QString("Close"));
    }

    void helpCommandsBringTheWindowBack() {
        // A help page that cannot be opened is told in a message box.
        shelltest::WhenReady answer([] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
            return false;
        });
        shelltest::Fallback fallback;
        for (int id : {shell::kHelpCommand, shell::kOnlineHelpCommand}) {
            // Minimized anew for each command, so the second cannot pass on the restoring done by
            // the first.
            minimize();
            command(id)->trigger();
            QVERIFY2(!window_->isMinimized(), qPrintable(QString::number(id)));
        }
    }

    void hideMinimizesAndTheNotificationIconBringsBack() {
        command(shell::kHideCommand)->trigger();
        QTRY_VERIFY(window_->isMinimized());
        // The slot is called directly, so no real notification area is needed. A context click
        // must leave the window minimized; only the plain activation that follows restores it.
        window_->notificationIconActivated(QSystemTrayIcon::Context);
        QVERIFY(window_->isMinimized());
        window_->notificationIconActivated(QSystemTrayIcon::Trigger);
        QTRY_VERIFY(!window_->isMinimized());
        QVERIFY(!endCode_);
    }

    void ctrlQClosesTheWindowButQAloneDoesNothing() {
        QTest::keyClick(window_.get(), Qt::Key_Q);
        QVERIFY(window_->isVisible());
        QVERIFY(!endCode_);
        QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
        // An empty optional does not equal 0, so this also proves that the end was reported at
        // all.
        QCOMPARE(endCode_, 0);
        QVERIFY(!window_->isVisible());
        QVERIFY(window_->isEnding());
    }

    // Exit ends the search dialog, which has no owner, then the window.
    void exitEndsAnOpenSearchDialogThenTheWindow() {
        command(shell::kSearchCommand)->trigger();
        QPointer<window::TemplateDialog> d = window::findOpenDialog(ui::kSearchDialog);
        QVERIFY(d && d->isVisible());
        command(shell::kExitCommand)->trigger();
        // Taken directly after the command, before events run, while the ended dialog still exists
        // as an object. The last check of the test then waits for its deletion.
        bool endedByExit = d && d->hasEnded() && !d->isVisible();
        QVERIFY(endedByExit);
        QCOMPARE(endCode_, 0);
        // An ended dialog no longer counts as open, even before its object is deleted.
        QVERIFY(!window::findOpenDialog(ui::kSearchDialog));
        QVERIFY(!window_->isVisible());
        QTRY_VERIFY(d.isNull());
    }

    // No dialog runs a loop of its own: the search window, which has no owner,
    // closes while the results dialog stays open over the main window, and is
    // gone at once, not when the results dialog closes.
    void aSearchDialogClosedUnderOpenResultsIsGoneAtOnce() {
        command(shell::kSearchCommand)->trigger();
        QPointer<window::TemplateDialog> search = window::findOpenDialog(ui::kSearchDialog);
        QVERIFY(search && search->isVisible());
        command(shell::kResultsCommand)->trigger();
        QPointer<window::TemplateDialog> results = window::findOpenDialog(ui::kResultsDialog);
        QVERIFY(results && results->isVisible());
        // Results is modal at this point, yet the click below must still reach the search dialog's
        // close button.
        QCOMPARE(QApplication::activeModalWidget(), results.data());

        QTest::mouseClick(static_cast<QPushButton*>(search->control(ui::kCloseButton)), Qt::LeftButton);
        QVERIFY(!search->isVisible());
        QVERIFY(!window::findOpenDialog(ui::kSearchDialog));
        // Results is still open here, so the wait ends only if the deletion does not depend on it
        // closing. Closing it first would hide the very thing being tested.
        QTRY_VERIFY(search.isNull());
        QVERIFY(results && results->isVisible() && !results->hasEnded());
        // Any other visible top-level widget, such as a leftover of the search dialog, fails here
        // with its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == window_.get() || w == results, qPrintable(w->objectName()));
        results->close();
        QTRY_VERIFY(results.isNull());
    }

    // The picture is read at every paint and fills the client area; without it
    // the window colour shows.
    void theBackgroundPictureIsReadAtEveryPaint() {
        QWidget* area = window_->centralWidget();
        QPoint middle(area->width() / 2, area->height() / 2);
        // grab() paints the widget at once into a picture, so each call forces one paint. This
        // first one happens before the file exists and gives the colour without a picture.
        QColor plain = area->grab().toImage().pixelColor(middle);
        QCOMPARE(plain, area->palette().color(QPalette::Window));

        // Saving an image does not create folders, so the folder has to exist first.
        std::filesystem::create_directories(device_->host("\\Program Files\\Tunescout"));
        writePicture(device_->host(backgroundBitmapPath_), Qt::red);
        QImage shown = area->grab().toImage();
        QCOMPARE(shown.pixelColor(middle), QColor(Qt::red));
        // The picture is 8 by 8 pixels. Drawn once at the origin it would end at pixel (7, 7),
        // leaving the middle and this far corner in the window colour.
        QCOMPARE(shown.pixelColor(area->width() - 1, area->height() - 1), QColor(Qt::red));

        // Same path, new content, and no notice to the window: a picture kept from the earlier
        // paint would still show red.
        writePicture(device_->host(backgroundBitmapPath_), Qt::blue);
        QCOMPARE(area->grab().toImage().pixelColor(middle), QColor(Qt::blue));
    }

    void aFontChangeRepaints() {
        PaintCounter counter;
        // Paints still waiting from showing the window are worked off before the filter is
        // installed, so they are not mistaken for the effect of the font change.
        QCoreApplication::processEvents();
        window_->centralWidget()->installEventFilter(&counter);
        int before = counter.paints;
        QFont original = QApplication::font();
        QFont larger = original;
        // QFontInfo gives the real pixel size. QFont::pixelSize() returns -1 for a font set in
        // points, and -1 + 6 would ask for a 5 pixel font.
        larger.setPixelSize(QFontInfo(original).pixelSize() + 6);
        QApplication::setFont(larger);
        QTRY_VERIFY(counter.paints > before);
        // The font belongs to the whole application, so the later tests would otherwise run with
        // the larger one.
        QApplication::setFont(original);
    }

    // Every control and menu entry can be found by its name.
    void everyControlAndMenuEntryHasAnAccessibleName() {
        for (QWidget* w : window_->findChildren<QWidget*>())
            if (w->isVisible())
                QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        // Each title in the menu bar leads to its menu, whose entries are read as assistive
        // software sees them. Separators are passed over because they carry no name.
        for (QAction* title : window_->menuBar()->actions()) {
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(title->menu());
            QVERIFY(menu);
            QVERIFY(!menu->text(QAccessible::Name).isEmpty());
            for (int i = 0; i < menu->childCount(); ++i) {
                QAccessibleInterface* entry = menu->child(i);
                if (entry->role() != QAccessible::Separator)
                    QVERIFY2(!entry->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(i)));
            }
        }
    }

    void aboutShowsTheProgramAndItsMaker() {
        struct Text {
            int id;
            QString text;
        };
        std::vector<Text> expected{{1089, "Tunescout"},
                                   {20008, "Automatic Music Search And Retrieval Utility"},
                                   {40013, "Version"},
                                   {20009, "1.0"},
                                   {20011, "Produced"},
                                   {20005, QString::fromUtf8(shell::kMakerName)},
                                   {20006, QString::fromUtf8(shell::kContactAddress)},
                                   {20007, QString::fromUtf8(shell::kWebAddress)},
                                   {20015, "Close"}};
        command(shell::kAboutCommand)->trigger();
        window::TemplateDialog* d = window::findOpenDialog(shell::kAboutDialog);
        QVERIFY(d && d->isVisible());
        // Everything is read into locals while the dialog is open and checked only after the click
        // that closes it. The dialog must not be touched after that, and a failed check does not
        // leave it on the screen.
        bool owned = d->parentWidget() == window_.get() && d->geometry() == window_->geometry();
        std::vector<QString> shown;
        for (const Text& t : expected)
            shown.push_back(d->controlText(t.id));
        // The notice is spread over two controls. Joining them lets the year stand in either one.
        QString notice = d->controlText(20002) + " " + d->controlText(20003);
        bool named = true;
        for (const window::ControlTemplate& c : d->dialogTemplate().controls)
            named = named && !d->control(c.id)->accessibleName().isEmpty();
        // The cast gives null if the control is not a label, which then counts as no icon shown.
        auto* icon = qobject_cast<QLabel*>(d->control(1085));
        bool iconShown = icon && !icon->pixmap().isNull();
        QTest::mouseClick(static_cast<QPushButton*>(d->control(shell::kAboutCloseButton)), Qt::LeftButton);
        QVERIFY(owned);
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(shown.at(i), expected[i].text);
        QVERIFY(notice.contains("2026"));
        QVERIFY(named);
        QVERIFY(iconShown);
    }

    // "how" picks the route and endCode is the code the dialog must report. For the "command" rows
    // endCode also picks the call, while Escape has to report the same code as Cancel.
    void aboutClosesOnItsFourCommands_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("endCode");
        QTest::newRow("done") << "command" << window::kOkCommand;
        QTest::newRow("cancel") << "command" << window::kCancelCommand;
        QTest::newRow("close") << "command" << shell::kAboutCloseButton;
        QTest::newRow("20017") << "command" << shell::kAboutOkCommand;
        QTest::newRow("close button clicked") << "click" << shell::kAboutCloseButton;
        QTest::newRow("escape key") << "escape" << window::kCancelCommand;
    }
    void aboutClosesOnItsFourCommands() {
        QFETCH(QString, how);
        QFETCH(int, endCode);
        minimize();
        QPointer<shell::AboutDialog> d = shell::AboutDialog::open(window_.get(), language_, window_->dialogFrame());
        QVERIFY(d && d->isVisible());
        // Starts at -1 to stand for "not ended". The signal arrives within the closing call, so
        // the code can be compared right afterwards without running events.
        int ended = -1;
        connect(d, &window::TemplateDialog::ended, [&ended](int code) { ended = code; });
        // Clicks on a text and other keys close nothing.
        QTest::mouseClick(d->control(20009), Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_A);
        // Saved before the dialog is closed, since it could not be told afterwards whether the
        // click and the key had already ended it.
        bool stayedOpen = !d->hasEnded() && d->isVisible();
        // For the row "20017", how is "command" and endCode is neither the OK nor the Cancel
        // command, so the last branch calls closeWith with that code and ended must receive the
        // same value.
        if (how == "click")
            QTest::mouseClick(static_cast<QPushButton*>(d->control(shell::kAboutCloseButton)), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(d, Qt::Key_Escape);
        else if (endCode == window::kOkCommand)
            d->accept();
        else if (endCode == window::kCancelCommand)
            d->reject();
        else
            d->closeWith(endCode);
        QCOMPARE(ended, endCode);
        QVERIFY(stayedOpen);
        QVERIFY(!window_->isMinimized());
        // endCode_ is the program's end code, not the local endCode of the dialog: closing About
        // must not end the program.
        QVERIFY(!endCode_);
        QTRY_VERIFY(d.isNull());
    }
};

// Supplies main(), which creates the application object and runs the slots above. The .moc file is
// included because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
