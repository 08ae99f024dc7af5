// The results dialog on real store files and media folders: its three views,
// the details of an item, playback through the recorder, hiding items, and
// when the list is rebuilt.

#include "ui_fixture.h"

#include "ui/control_ids.h"
#include "ui/located_music.h"
#include "ui/results_dialog.h"
#include "ui/text_wrap.h"
#include "ui/ui_state.h"

#include "platform/device_fs.h"
#include "store/store.h"
#include "window/template_dialog.h"
#include "window/user_actions.h"

#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using window::TemplateDialog;
using namespace ui::results_controls;
using uitest::click;
using uitest::clickLine;
using uitest::listLines;

namespace {


// 74 characters with a slash and a colon, so the copy cannot simply be named after the id.
const std::string kLongVideoId = "x/y:" + std::string(70, 'v');

// Reads the number stored with each line, in line order, so that it can be compared with idsOf for
// the same titles. The blank line carries -1.
QList<qint64> lineData(const TemplateDialog& dialog) {
    QList<qint64> data;
    for (int i = 0; i < dialog.listCount(kLocatedList); ++i)
        data << dialog.listData(kLocatedList, i);
    return data;
}

QString host(const std::string& path) { return QString::fromStdString(path); }

}  // namespace

// The dialog tests fill the store and set currentQuery first, then act inside the callback of
// driveResultsDialog, which runs while the dialog is open. Checks placed after that call look at
// what remains once the dialog is done.
class ResultsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::UiFixture> fx;
    int query = 0;
    // Ids in the Music table. Titles must differ within a test, or a later item would replace the
    // earlier id.
    std::map<std::string, int> items;  // by title

    // One search whose items cover every case the views tell apart.
    void addViewItems() {
        query = fx->saveQuery("blue moon");
        fx->state().currentQuery = query;
        store::ExecuteStatement("BEGIN;");
        items["links only"] = fx->addItem(query, "vidA", "links only", 225);
        items["preview here"] = fx->addItem(query, "vidB", "preview here", 61);
        items["preview gone"] = fx->addItem(query, "vidC", "preview gone");
        items["hidden"] = fx->addItem(query, "vidD", "hidden");
        items["full web file"] = fx->addItem(query, "http://h/e.mp3", "full web file", 5000, 1);
        items["preview wanted"] = fx->addItem(query, "vidF", "preview wanted");
        items["preview web file"] = fx->addItem(query, "http://h/g.wma", "preview web file", 4000, 1);
        items["shortened video id"] = fx->addItem(query, kLongVideoId, "shortened video id");
        fx->retrieve(items["preview here"], 2);
        // The false leaves out the file: the copy counts as retrieved, yet nothing is on disk, so
        // Preview must not list it.
        fx->retrieve(items["preview gone"], 2, false);
        fx->retrieve(items["hidden"], 2);
        // Has a preview file but is no longer valid, so no view lists it. It is also the one row
        // with Valid = 0 that the delete tests count from.
        store::InvalidateMusic(query, items["hidden"]);
        fx->retrieve(items["full web file"], 3);
        // A file is there, but the copy is not marked retrieved.
        fx->retrieve(items["preview wanted"], 2);
        // Has to follow retrieve, which marks the copy as retrieved; overwriting that value leaves
        // a file without the mark.
        store::ExecuteStatement("UPDATE Music SET Preview = 1 WHERE Id = " +
                                std::to_string(items["preview wanted"]) + ";");
        fx->retrieve(items["preview web file"], 2);
        fx->retrieve(items["shortened video id"], 2);
        store::ExecuteStatement("COMMIT;");
    }

    // An empty title stands for the blank last line and gives -1. at() throws on a misspelt title,
    // where operator[] would quietly add an id of 0.
    QList<qint64> idsOf(const QStringList& titles) {
        QList<qint64> ids;
        for (const QString& title : titles)
            ids << (title.isEmpty() ? -1 : items.at(title.toStdString()));
        return ids;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        fx = std::make_unique<uitest::UiFixture>();
        // The test object lives through all tests and rows, so ids that belong to the previous
        // store are dropped here.
        items.clear();
    }
    void cleanup() { fx.reset(); }

    void views_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("lines");
        // Seven of the eight items: only the hidden one is left out. Whether a copy was retrieved
        // plays no part.
        QTest::newRow("Links: every valid item") << kLinksRadio << 1
                                                 << QStringList{"links only",     "preview here",     "preview gone",
                                                                "full web file",  "preview wanted",   "preview web file",
                                                                "shortened video id", ""};
        // Six items went through retrieve for Preview; the one without a file, the hidden one and
        // the one without the mark drop out, which leaves three.
        QTest::newRow("Preview: retrieved previews whose file exists")
            << kPreviewRadio << 2 << QStringList{"preview here", "preview web file", "shortened video id", ""};
        QTest::newRow("Full: retrieved full copies whose file exists")
            << kFullRadio << 3 << QStringList{"full web file", ""};
    }

    void views() {
        QFETCH(int, button);
        QFETCH(int, view);
        QFETCH(QStringList, lines);
        addViewItems();
        // A failing check returns from the callback only; the test function carries on after the
        // dialog call.
        fx->driveResultsDialog([&](TemplateDialog& d) {
            click(d, button);
            QCOMPARE(fx->state().results.view, view);
            QCOMPARE(listLines(d, kLocatedList), lines);
            QCOMPARE(lineData(d), idsOf(lines));
        });
    }

    void theViewAndAutoPlayLastForTheRun() {
        addViewItems();
        fx->driveResultsDialog([&](TemplateDialog& d) {
            // The defaults of a fresh state: Links, with AutoPlay on. Each click below changes one
            // of them.
            QVERIFY(d.isChecked(kLinksRadio) && d.isChecked(kAutoPlayBox));
            click(d, kFullRadio);
            click(d, kAutoPlayBox);
        });
        // A second dialog on the same state. The list must be built for Full at once; a checked
        // button alone is not enough.
        fx->driveResultsDialog([&](TemplateDialog& d) {
            QVERIFY(d.isChecked(kFullRadio) && !d.isChecked(kLinksRadio));
            QVERIFY(!d.isChecked(kAutoPlayBox));
            QCOMPARE(listLines(d, kLocatedList), QStringList({"full web file", ""}));
        });
    }

    void aSearchWithMoreThan1000ItemsListsTheFirst1000() {
        query = fx->saveQuery("blue moon");
        fx->state().currentQuery = query;
        store::ExecuteStatement("BEGIN;");
        // Five more than the limit, so that the cut is seen: 1000 items plus the blank line make
        // 1001 lines.
        for (int i = 1; i <= 1005; ++i)
            fx->addItem(query, "vid" + std::to_string(i), "item " + std::to_string(i));
        store::ExecuteStatement("COMMIT;");
        fx->driveResultsDialog([&](TemplateDialog& d) {
            QStringList lines = listLines(d, kLocatedList);
            QCOMPARE(lines.size(), 1001);
            QCOMPARE(lines[0], QString("item 1"));
            QCOMPARE(lines[999], QString("item 1000"));
            QCOMPARE(lines[1000], QString());
            // The blank line exists only in the list control: entry 1000 is absent, and entry 999
            // is the last.
            QVERIFY(!fx->state().locatedMusic.GetMusicListEntry(1000));
            QCOMPARE(fx->state().locatedMusic.GetMusicListEntry(999)->title, std::string("item 1000"));
        });
    }

    // The first opening selects the first line without showing its details;
    // an owner is blocked while the dialog runs.
    void openingSelectsTheFirstLine() {
        addViewItems();
        QWidget owner;
        owner.show();
        fx->driveResultsDialog(
            [&](TemplateDialog& d) {
                QCOMPARE(window::findOpenDialog(ui::kResultsDialog), &d);
                QCOMPARE(QApplication::activeModalWidget(), &d);
                QCOMPARE(d.listCurrent(kLocatedList), 0);
                QCOMPARE(fx->state().results.selectedPosition, 0);
                QCOMPARE(fx->state().results.lastListedQuery, query);
                QCOMPARE(d.controlText(kTitleBox), QString());
                QVERIFY(fx->opened().targets.isEmpty());
                // Escape ends the dialog with code 1. The end is already visible here, while this
                // callback is still running.
                QTest::keyClick(&d, Qt::Key_Escape);
                QVERIFY(d.hasEnded());
                QCOMPARE(d.endCode(), 1);
            },
            &owner);
    }

    // The break replaces the first space at or after the 30th character of a line. In the first
    // row the spaces stand at 11, 22 and 33, so only the third becomes a break.
    void wrapping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        QString four = "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd";
        QTest::newRow("four ten-letter words") << four << "aaaaaaaaaa bbbbbbbbbb cccccccccc\r\ndddddddddd";
        QTest::newRow("40 letters without a space") << QString(40, 'x') << QString(40, 'x');
        QTest::newRow("short") << "Blue Moon" << "Blue Moon";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("the 30th character is a space")
            << QString(29, 'x') + " yyy" << QString(29, 'x') + "\r\nyyy";
        // The space at 29 comes too early, so the word of y runs on to 39 and the space at 40
        // becomes the break.
        QTest::newRow("a word starting before the 30th is not split")
            << QString(28, 'x') + " " + QString(10, 'y') + " z" << QString(28, 'x') + " " + QString(10, 'y') + "\r\nz";
        QTest::newRow("each line counts again from 1")
            << QString(30, 'a') + " " + QString(30, 'b') + " c" << QString(30, 'a') + "\r\n" + QString(30, 'b') + "\r\nc";
        // The accented letter takes two bytes in UTF-8. Counting bytes would put the first space
        // at 41 and break there; counting characters puts it at 21, and the break falls on the
        // space at 30.
        QTest::newRow("characters, not bytes")
            << QString(20, QChar(0xE9)) + " " + QString(8, 'b') + " c"
            << QString(20, QChar(0xE9)) + " " + QString(8, 'b') + "\r\nc";
    }

    void wrapping() {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        QCOMPARE(QString::fromStdString(ui::WrapText(text.toStdString())), wrapped);
    }

    // Selecting a line in Links shows the wrapped title and the length, and plays nothing.
    void selectingShowsTheDetails() {
        query = fx->saveQuery("blue moon");
        fx->state().currentQuery = query;
        fx->addItem(query, "vid1", "aaaaaaaaaa bbbbbbbbbb cccccccccc dddddddddd", -1);
        fx->addItem(query, "vid2", "Sky", 185);
        fx->driveResultsDialog([&](TemplateDialog& d) {
            clickLine(d, kLocatedList, 0);
            // WrapText breaks lines with \r\n, but the box gives its text back with a single \n.
            QCOMPARE(d.controlText(kTitleBox), QString("aaaaaaaaaa bbbbbbbbbb cccccccccc\ndddddddddd"));
            QCOMPARE(d.controlText(kLengthBox), QString("-1"));
            clickLine(d, kLocatedList, 1);
            QCOMPARE(d.controlText(kTitleBox), QString("Sky"));
            QCOMPARE(d.controlText(kLengthBox), QString("185"));
            clickLine(d, kLocatedList, 2);
            QCOMPARE(d.controlText(kTitleBox), QString("Sky"));
            QCOMPARE(fx->state().results.deleteTarget, 2);
            QVERIFY(fx->opened().targets.isEmpty());
        });
    }

    void playback_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QString>("played");  // title of the item played, or ""
        QTest::newRow("Preview, selected") << kPreviewRadio << true << false << "preview here";
        // The first click already starts the copy; the double click finds it as the last started
        // path, so one open is expected.
        QTest::newRow("Preview, double-clicked") << kPreviewRadio << true << true << "preview here";
        QTest::newRow("Full, selected") << kFullRadio << true << false << "full web file";
        QTest::newRow("Links, selected") << kLinksRadio << true << false << "";
        QTest::newRow("Links, double-clicked") << kLinksRadio << true << true << "";
        QTest::newRow("Preview, selected, AutoPlay off") << kPreviewRadio << false << false << "";
        QTest::newRow("Preview, double-clicked, AutoPlay off") << kPreviewRadio << false << true << "";
    }

    void playback() {
        QFETCH(int, button);
        QFETCH(bool, autoPlay);
        QFETCH(bool, doubleClick);
        QFETCH(QString, played);
        addViewItems();
        // Which copy to look up: 3 is Full, 2 is Preview. For Links nothing is expected and the
        // value is not used.
        int kind = button == kFullRadio ? 3 : 2;
        fx->driveResultsDialog([&](TemplateDialog& d) {
            click(d, button);
            // The box starts checked, so one click turns AutoPlay off.
            if (!autoPlay)
                click(d, kAutoPlayBox);
            int line = button == kLinksRadio ? 1 : 0;
            clickLine(d, kLocatedList, line);
            if (doubleClick)
                clickLine(d, kLocatedList, line, true);
        });
        QStringList expected;
        if (!played.isEmpty())
            expected << host(fx->copyHostPath(items.at(played.toStdString()), kind));
        QCOMPARE(fx->opened().targets, expected);
    }

    // The same file is not started twice in a row; another item in between
    // lets it start again.
    void theSameItemTwiceThenAnotherAndBack() {
        addViewItems();
        fx->driveResultsDialog([&](TemplateDialog& d) {
            click(d, kPreviewRadio);
            clickLine(d, kLocatedList, 0);
            clickLine(d, kLocatedList, 0);
            clickLine(d, kLocatedList, 1);
            clickLine(d, kLocatedList, 0);
        });
        QString first = host(fx->copyHostPath(items["preview here"], 2));
        QString second = host(fx->copyHostPath(items["preview web file"], 2));
        QCOMPARE(fx->opened().targets, QStringList({first, second, first}));
    }

    // After the desktop refused to open a copy, a double click on its line
    // tries again: the refused path was never taken as the last started one.
    void aDoubleClickTriesAgainAfterARefusedOpen() {
        addViewItems();
        fx->opened().accept = false;
        QString first = host(fx->copyHostPath(items["preview here"], 2));
        fx->driveResultsDialog([&](TemplateDialog& d) {
            click(d, kPreviewRadio);
            clickLine(d, kLocatedList, 0);
            // How many attempts one click makes is left open; the later checks count from whatever
            // was recorded here.
            QStringList refused = fx->opened().targets;
            QVERIFY(!refused.isEmpty());
            fx->opened().accept = true;
            // The signal is emitted directly, since a simulated double click would also press on
            // the line first and might start the copy by itself.
            window::UserActions* list = window::UserActions::of(d.control(kLocatedList));
            Q_EMIT list->doubleClicked();
            QCOMPARE(fx->opened().targets, refused + QStringList{first});
            // Now started: a further double click starts it no second time.
            Q_EMIT list->doubleClicked();
            QCOMPARE(fx->opened().targets.size(), refused.size() + 1);
        });
    }

    // At the start size the list shows ten lines and more; a current
    // catalogue is laid over the dialog when it opens.
    void theListTakesTheRoomAndTheCatalogueItsTexts() {
        query = fx->saveQuery("blue moon");
        fx->state().currentQuery = query;
        store::ExecuteStatement("BEGIN;");
        for (int i = 0; i < 30; ++i)
            fx->addItem(query, "vid" + std::to_string(i), "item " + std::to_string(i));
        store::ExecuteStatement("COMMIT;");
        // Set before the dialog opens, because the texts are laid over it on opening. The
        // catalogue covers two controls; the AutoPlay box has no entry and keeps its own text.
        fx->useCatalogue(
            "168;CONTROL;IDC_LOCATED;1112;TEXT=\"Gefundene Musik\"\r\n"
            "168;CONTROL;IDC_DELETE;1113;TEXT=\"Entfernen\"\r\n");
        fx->driveResultsDialog([&](TemplateDialog& d) {
            QCOMPARE(d.size(), QSize(480, 640));
            QListView* list = d.listView(kLocatedList);
            // Waits until the list is shown and filled with 30 items and the blank line; before
            // that its height and row size say nothing useful.
            QTRY_VERIFY(list->isVisible() && d.listCount(kLocatedList) == 31);
            int lines = list->viewport()->height() / list->sizeHintForRow(0);
            QVERIFY2(lines >= 10, qPrintable(QString("%1 lines shown").arg(lines)));
            QCOMPARE(d.controlText(1112), QString("Gefundene Musik"));
            QCOMPARE(d.controlText(kDeleteButton), QString("Entfernen"));
            QCOMPARE(d.controlText(kAutoPlayBox), QString("AutoPlay"));
        });
    }

    // The item on the line selected last is hidden once; its file stays.
    void deleteHidesTheSelectedItemOnce() {
        addViewItems();
        fx->driveResultsDialog([&](TemplateDialog& d) {
            click(d, kPreviewRadio);
            clickLine(d, kLocatedList, 0);
            click(d, kDeleteButton);
            QCOMPARE(listLines(d, kLocatedList), QStringList({"preview web file", "shortened video id", ""}));
            QCOMPARE(fx->sql("SELECT Valid FROM Music WHERE Id = " + std::to_string(items["preview here"]) + ";"),
                     std::string("0"));
            QCOMPARE(fx->state().results.deleteTarget, -1);
            click(d, kDeleteButton);
            // The two are the item hidden by addViewItems and the one deleted above.
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Music WHERE Valid = 0;"), std::string("2"));
        });
        QVERIFY(platform::fileExists(fx->dataFolder() + "\\Preview\\vidB.flv"));
    }

    // Once the list is rebuilt for another view, the line selected last is
    // no longer shown selected: Delete hides nothing it does not show.
    void deleteHidesNothingAfterTheListWasRebuilt() {
        addViewItems();
        fx->driveResultsDialog([&](TemplateDialog& d) {
            clickLine(d, kLocatedList, 1);
            click(d, kPreviewRadio);
            click(d, kDeleteButton);
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Music WHERE Valid = 0;"), std::string("1"));
            QCOMPARE(listLines(d, kLocatedList), QStringList({"preview here", "preview web file", "shortened video id", ""}));
        });
    }

    // The blank line hides nothing; the delete still rebuilds the list, which
    // otherwise keeps what it shows.
    void deletingTheBlankLineRefreshesOnly() {
        query = fx->saveQuery("blue moon");
        fx->state().currentQuery = query;
        fx->addItem(query, "vid1", "first");
        fx->driveResultsDialog([&](TemplateDialog& d) {
            fx->addItem(query, "vid2", "late");
            uitest::waitForTimerTicks(d, 3);
            QCOMPARE(listLines(d, kLocatedList), QStringList({"first", ""}));
            clickLine(d, kLocatedList, 1);
            click(d, kDeleteButton);
            QCOMPARE(listLines(d, kLocatedList), QStringList({"first", "late", ""}));
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Music WHERE Valid = 0;"), std::string("0"));
        });
    }

    // An empty list is looked at every tick, so the first item shows on its
    // own; later items wait for a change of query or view.
    void theRefreshTimerFillsAnEmptyListOnly() {
        query = fx->saveQuery("blue moon");
        int other = fx->saveQuery("sky");
        fx->addItem(other, "vid9", "sky item");
        fx->state().currentQuery = query;
        fx->driveResultsDialog([&](TemplateDialog& d) {
            QCOMPARE(d.listCount(kLocatedList), 0);
            fx->addItem(query, "vid1", "first");
            QTRY_COMPARE(listLines(d, kLocatedList), QStringList({"first", ""}));
            fx->addItem(query, "vid2", "second");
            // Nothing is expected to change, so there is no condition to wait for; several ticks
            // must pass to show that the timer left the list alone.
            uitest::waitForTimerTicks(d, 3);
            QCOMPARE(listLines(d, kLocatedList), QStringList({"first", ""}));
            fx->state().currentQuery = other;
            QTRY_COMPARE(listLines(d, kLocatedList), QStringList({"sky item", ""}));
            fx->state().currentQuery = query;
            // Going back to the first query reads the store again, which is when "second" finally
            // shows.
            QTRY_COMPARE(listLines(d, kLocatedList), QStringList({"first", "second", ""}));
        });
    }

    // An address far beyond 259 characters is listed, shown and played whole.
    void aLongMediaIdentifierIsUsedWhole() {
        query = fx->saveQuery("blue moon");
        fx->state().currentQuery = query;
        // 9 + 300 + 4 = 313 characters; the title below has 10 + 280 = 290, so both are above 259.
        std::string address = "http://h/" + std::string(300, 'a') + ".mp3";
        std::string title = "Blue Moon " + std::string(280, 'b');
        int id = fx->addItem(query, address, title, 1, 1);
        fx->retrieve(id, 2);
        fx->driveResultsDialog([&](TemplateDialog& d) {
            click(d, kPreviewRadio);
            QCOMPARE(listLines(d, kLocatedList), QStringList({QString::fromStdString(title), ""}));
            QCOMPARE(fx->state().locatedMusic.GetMusicListEntry(0)->musicId, address);
            clickLine(d, kLocatedList, 0);
            QCOMPARE(d.controlText(kTitleBox).replace('\n', ' '), QString::fromStdString(title));
        });
        QCOMPARE(fx->opened().targets, QStringList({host(fx->copyHostPath(id, 2))}));
    }
};

QTEST_MAIN(ResultsDialogTest)
#include "results_dialog_test.moc"
