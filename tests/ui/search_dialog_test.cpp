// The search dialog on real store files: its list of saved searches, the
// selection, saving and deleting searches, and how it opens and closes.

#include "ui_fixture.h"

#include "ui/control_ids.h"
#include "ui/text_ids.h"
#include "ui/ui_state.h"

#include "store/store.h"
#include "window/main_window_base.h"
#include "window/menu_bar.h"

#include "database_rows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTest>

#include <filesystem>
#include <fstream>

using window::TemplateDialog;
using namespace ui::search_controls;
using ui::kCloseButton;
using uitest::click;
using uitest::clickLine;
using uitest::listLines;

namespace {

// Drives the search dialog with clicks and key presses, then compares what the controls show with
// what the UI state holds and what SQL reads from the store. A test prepares rows through the
// fixture, hands a lambda to driveSearchDialog and makes its checks inside that lambda while the
// dialog exists. Data tables feed the tests whose steps stay the same while the input, the fault
// or the way of closing changes. Faults are set up before the dialog is driven, and process-wide
// settings are put back afterwards.
class MainWindow : public window::MainWindowBase {
protected:
    // The closing test needs a window that can be minimized and restored, so commands reaching it
    // are dropped.
    void menuCommand(int) override {}
};

// Replaces the box's text: it is cleared first, so an empty text leaves an empty box. A failed
// QVERIFY returns from this helper alone; the failure is recorded, but the calling test runs on.
void typeInto(TemplateDialog& dialog, int box, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(box));
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Collects the number stored behind each line, top to bottom. It is the line's position among the
// searches, not the search's Id, and -1 for the blank line.
QList<qint64> lineData(const TemplateDialog& dialog) {
    QList<qint64> data;
    for (int i = 0; i < dialog.listCount(kSavedQueries); ++i)
        data << dialog.listData(kSavedQueries, i);
    return data;
}

}  // namespace

// Each test works on its own fixture. QCOMPARE and QVERIFY fail by returning from the function
// they stand in, so a failure inside a dialog lambda ends that lambda, and the code after
// driveSearchDialog still runs.
class SearchDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::UiFixture> fx;

private Q_SLOTS:
    // Runs once before the first fixture is built, so that paths from QStandardPaths lead to test
    // locations and not to the user's own data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { fx = std::make_unique<uitest::UiFixture>(); }
    // Needed although init() assigns a new fixture: make_unique builds the new one before the
    // assignment would destroy the old, so without this reset two fixtures would exist at once.
    void cleanup() { fx.reset(); }

    void listShowsEachSearchWithItsValidItemsAndABlankLine() {
        // The second argument is the word mode: 1 is listed as All, 2 as Any and 4 as Exact.
        int blue = fx->saveQuery("blue moon", 1);
        fx->saveQuery("sky", 2);
        int night = fx->saveQuery("night train", 4);
        // Mode 3 belongs to none of the three radio buttons; the list shows such a row as Exact.
        fx->saveQuery("odd mode", 3);
        fx->addItem(blue, "a");
        fx->addItem(blue, "b");
        // Three items are added to this search and one is invalidated, so its line must count 2.
        store::InvalidateMusic(blue, fx->addItem(blue, "hidden"));
        fx->addItem(night, "c");
        fx->driveSearchDialog([](TemplateDialog& d) {
            QCOMPARE(listLines(d, kSavedQueries), QStringList({"All   (2) : blue moon", "Any   (0) : sky",
                                                               "Exact (1) : night train", "Exact (0) : odd mode", ""}));
            // Four searches give the positions 0 to 3; the closing blank line carries -1.
            QCOMPARE(lineData(d), QList<qint64>({0, 1, 2, 3, -1}));
        });
    }

    void withoutSavedSearchesTheListIsEmpty() {
        fx->driveSearchDialog([&](TemplateDialog& d) {
            // With no searches even the blank line is missing, so the count is 0 and not 1.
            QCOMPARE(d.listCount(kSavedQueries), 0);
            QCOMPARE(fx->state().currentQuery, -1);
        });
    }

    // The first search becomes the current query, the entry box and the
    // settings stay; a second opening keeps the selection and the settings.
    void firstOpeningSelectsTheFirstSearchWithoutShowingIt() {
        // The arguments after the words are word mode, resolution, result limit and preview time.
        // All four differ from what the dialog shows on opening (All words, Preview, 20, 6), so
        // settings taken over from this search would be noticed below.
        int first = fx->saveQuery("first", 2, 3, 50, 9);
        fx->saveQuery("second");
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(window::findOpenDialog(ui::kSearchDialog), &d);
            QVERIFY2(!QApplication::activeModalWidget(), "the main window stays usable");
            QCOMPARE(d.listCurrent(kSavedQueries), 0);
            QCOMPARE(fx->state().currentQuery, first);
            QCOMPARE(d.controlText(kEntryBox), QString());
            QVERIFY(d.isChecked(kAllWordsRadio) && !d.isChecked(kAnyWordRadio) && !d.isChecked(kExactRadio));
            QVERIFY(!d.isChecked(kLinksRadio) && d.isChecked(kPreviewRadio) && !d.isChecked(kFullRadio));
            QCOMPARE(d.controlText(kMaxResultsBox), QString("20"));
            QCOMPARE(d.controlText(kPreviewTimeBox), QString("6"));
            // The two radio clicks must outlast this dialog without a press of Search, while the
            // typed 77 must not. The second opening checks both.
            click(d, kExactRadio);
            click(d, kFullRadio);
            typeInto(d, kMaxResultsBox, "77");
        });
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(d.listCurrent(kSavedQueries), 0);
            QCOMPARE(fx->state().currentQuery, first);
            QVERIFY(d.isChecked(kExactRadio) && !d.isChecked(kAllWordsRadio));
            QVERIFY(d.isChecked(kFullRadio) && !d.isChecked(kPreviewRadio));
            QVERIFY2(d.controlText(kMaxResultsBox) == "20", "a box's text is read only by Search");
        });
    }

    void selectingALineShowsItsSearchAndTheBlankLineClearsIt() {
        int blue = fx->saveQuery("blue moon", 1, 2, 20, 6);
        // Each setting differs from those of "blue moon", so every control checked after the click
        // has to change.
        int night = fx->saveQuery("night train", 4, 3, 300, 12);
        fx->driveSearchDialog([&](TemplateDialog& d) {
            clickLine(d, kSavedQueries, 1);
            QCOMPARE(d.controlText(kEntryBox), QString("night train"));
            QVERIFY(d.isChecked(kExactRadio) && !d.isChecked(kAllWordsRadio));
            QVERIFY(d.isChecked(kFullRadio) && !d.isChecked(kPreviewRadio));
            QCOMPARE(d.controlText(kMaxResultsBox), QString("300"));
            QCOMPARE(d.controlText(kPreviewTimeBox), QString("12"));
            QCOMPARE(fx->state().currentQuery, night);

            clickLine(d, kSavedQueries, 0);
            QCOMPARE(d.controlText(kEntryBox), QString("blue moon"));
            QCOMPARE(fx->state().currentQuery, blue);

            clickLine(d, kSavedQueries, 2);
            QCOMPARE(fx->state().currentQuery, -1);
            QCOMPARE(fx->state().search.selectedSlot, -1);
            QCOMPARE(d.controlText(kEntryBox), QString("blue moon"));
            // With no search current, Delete must do nothing: both rows stay, and the list keeps
            // its three lines, two searches and the blank one.
            click(d, kDeleteButton);
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Query;"), std::string("2"));
            QCOMPARE(d.listCount(kSavedQueries), 3);
        });
    }

    // One row holds what is typed and clicked, then what must be stored and shown. In the expected
    // row the modes All, Any and Exact are stored as 1, 2 and 4, and the resolutions Links,
    // Preview and Full as 1, 2 and 3. Where nothing is saved, the last column stays empty and is
    // not compared.
    void searchSavesTheWordsAndTheSettings_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("maxResults");
        QTest::addColumn<QString>("previewTime");
        QTest::addColumn<int>("modeButton");
        QTest::addColumn<int>("resolutionButton");
        QTest::addColumn<QString>("saved");  // "" when nothing is saved
        QTest::addColumn<QString>("shownMax");
        QTest::addColumn<QString>("shownPreview");
        QTest::addColumn<QString>("row");  // QueryType|Resolution|MaxResults|PreviewTime|Hits|Processed

        QTest::newRow("lower case") << "Blue MOON" << "20" << "6" << kAllWordsRadio << kPreviewRadio << "blue moon" << "20"
                                    << "6" << "1|2|20|6|0|0";
        // Accented capitals must be lowered too, which a conversion limited to ASCII would leave
        // as they are.
        QTest::newRow("letters beyond ASCII") << QString::fromUtf8("Caf\u00C9 \u00C0 NUIT") << "5" << "6" << kAnyWordRadio
                                              << kLinksRadio << QString::fromUtf8("caf\u00E9 \u00E0 nuit") << "5" << "6"
                                              << "2|1|5|6|0|0";
        // In UTF-8 this letter takes two bytes, so 600 of them make 1200. Within 1023 bytes 511
        // letters fit, using 1022; the 512th would end at byte 1024. Cutting at exactly 1023 would
        // leave half a character.
        QTest::newRow("at most 1023 bytes, cut between characters")
            << QString(600, QChar(0xC9)) << "20" << "6" << kAllWordsRadio << kPreviewRadio << QString(511, QChar(0xE9))
            << "20" << "6" << "1|2|20|6|0|0";
        // Both numbers are raised to the lower limit, and the boxes show the corrected value as
        // well as the row.
        QTest::newRow("0 gives 1") << "blue moon" << "0" << "0" << kExactRadio << kFullRadio << "blue moon" << "1" << "1"
                                   << "4|3|1|1|0|0";
        // Both numbers are lowered to the upper limit of 1000.
        QTest::newRow("5000 gives 1000") << "blue moon" << "5000" << "5000" << kAllWordsRadio << kPreviewRadio << "blue moon"
                                         << "1000" << "1000" << "1|2|1000|1000|0|0";
        // An empty box counts as 0, which the lower limit then raises to 1.
        QTest::newRow("an empty box reads 0") << "blue moon" << "" << "" << kAllWordsRadio << kPreviewRadio << "blue moon" << "1"
                                              << "1" << "1|2|1|1|0|0";
        // The number is too large even for a 64-bit integer. It must end at the upper limit and
        // not wrap round or read as 0; the 7 beside it is in range and stays.
        QTest::newRow("a number beyond every range") << "blue moon" << "99999999999999999999999" << "7" << kAllWordsRadio
                                                     << kPreviewRadio << "blue moon" << "1000" << "7" << "1|2|1000|7|0|0";
        // Both numbers are out of range, yet the boxes keep them: they are corrected on screen
        // when a search is saved, not when the entry is turned down.
        QTest::newRow("an empty entry saves nothing") << "" << "0" << "5000" << kAllWordsRadio << kPreviewRadio << "" << "0"
                                                      << "5000" << "";
        QTest::newRow("spaces alone save nothing") << "   "
                                                   << "0"
                                                   << "5000" << kAllWordsRadio << kPreviewRadio << ""
                                                   << "0"
                                                   << "5000"
                                                   << "";
        // The entry is not empty as typed, but nothing is left of it after cleaning, so it is
        // treated like an empty one.
        QTest::newRow("a single quote cleans to a blank") << "'"
                                                          << "0"
                                                          << "7" << kAnyWordRadio << kLinksRadio << ""
                                                          << "0"
                                                          << "7"
                                                          << "";
        QTest::newRow("quotes and spaces") << " ' '' "
                                           << "3"
                                           << "3" << kExactRadio << kFullRadio << ""
                                           << "3"
                                           << "3"
                                           << "";
    }

    void searchSavesTheWordsAndTheSettings() {
        QFETCH(QString, entry);
        QFETCH(QString, maxResults);
        QFETCH(QString, previewTime);
        QFETCH(int, modeButton);
        QFETCH(int, resolutionButton);
        QFETCH(QString, saved);
        QFETCH(QString, shownMax);
        QFETCH(QString, shownPreview);
        QFETCH(QString, row);
        fx->driveSearchDialog([&](TemplateDialog& d) {
            // All the input is in place before Search is pressed, because the boxes' text is read
            // at that press.
            typeInto(d, kEntryBox, entry);
            typeInto(d, kMaxResultsBox, maxResults);
            typeInto(d, kPreviewTimeBox, previewTime);
            click(d, modeButton);
            click(d, resolutionButton);
            click(d, kSearchButton);
            QCOMPARE(d.controlText(kMaxResultsBox), shownMax);
            QCOMPARE(d.controlText(kPreviewTimeBox), shownPreview);
            // The button must be usable again after the press, whether or not anything was saved.
            QVERIFY(d.control(kSearchButton)->isEnabled());
            if (saved.isEmpty()) {
                QCOMPARE(fx->sql("SELECT COUNT(*) FROM Query;"), std::string("0"));
                QCOMPARE(d.listCount(kSavedQueries), 0);
                // Leaves the lambda, so the comparisons with a stored row below are skipped.
                return;
            }
            QCOMPARE(QString::fromStdString(fx->sql("SELECT UserQuery FROM Query;")), saved);
            QCOMPARE(QString::fromStdString(fx->sql(
                         "SELECT QueryType, Resolution, MaxResults, PreviewTime, Hits, Processed FROM Query;")),
                     row);
            // One line for the saved search and one blank line after it.
            QCOMPARE(d.listCount(kSavedQueries), 2);
            // The start of the line depends on the word mode of the data row, so just the part
            // common to all rows is compared.
            QVERIFY(d.listText(kSavedQueries, 0).endsWith(" (0) : " + saved));
            // With no current search, the saved one becomes current, its line selected.
            QCOMPARE(d.listCurrent(kSavedQueries), 0);
            // The fixture's table held no searches before, so this query can find just the new
            // row.
            QCOMPARE(fx->state().currentQuery, std::stoi(fx->sql("SELECT Id FROM Query;")));
            QCOMPARE(fx->state().search.selectedSlot, 0);
        });
    }

    // The same words and word mode change the saved search; its items are
    // wanted again in the new kind. Another word mode is another search.
    void searchingASavedSearchAgainChangesItsCopies() {
        // Saved with mode 1, which matches the All words button set when the dialog opens. That
        // makes the typed words meet this row and not create a second one. Its resolution of 1
        // differs from the Preview clicked below.
        int blue = fx->saveQuery("blue moon", 1, 1);
        int a = fx->addItem(blue, "a");
        int b = fx->addItem(blue, "b");
        // Item b goes through a retrieval before the dialog opens and item a does not, yet both
        // must end up with the same wanted copies.
        fx->retrieve(b, 2, false);
        fx->driveSearchDialog([&](TemplateDialog& d) {
            typeInto(d, kEntryBox, "blue moon");
            click(d, kPreviewRadio);
            click(d, kSearchButton);
            QCOMPARE(listLines(d, kSavedQueries), QStringList({"All   (2) : blue moon", ""}));
            QCOMPARE(d.listCurrent(kSavedQueries), 0);
            // A single row shows that the search was changed in place: the resolution went from 1
            // to 2, and Processed is 0.
            QCOMPARE(fx->sql("SELECT Resolution, Processed FROM Query;"), std::string("2|0"));
            for (int id : {a, b})
                QCOMPARE(fx->sql("SELECT Preview, Full FROM Music WHERE Id = " + std::to_string(id) + ";"),
                         std::string("1|0"));

            // The words are not typed again; the entry box still holds them from the first search.
            click(d, kFullRadio);
            click(d, kSearchButton);
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Music WHERE Full = 1;"), std::string("2"));

            // Only the word mode differs now, which is enough for a new row. It starts with no
            // items, while the old search keeps its two.
            click(d, kExactRadio);
            click(d, kSearchButton);
            QCOMPARE(listLines(d, kSavedQueries),
                     QStringList({"All   (2) : blue moon", "Exact (0) : blue moon", ""}));
            // A search is current: saving another changes neither it nor the selection.
            QCOMPARE(fx->state().currentQuery, blue);
            QCOMPARE(d.listCurrent(kSavedQueries), 0);
        });
    }

    // The search on the selected line goes with its items. Afterwards nothing
    // is selected and no search is current, so a second press (a double click
    // on Delete) deletes nothing more; the entry box keeps its words.
    void deleteRemovesTheSelectedSearchOnly() {
        fx->saveQuery("one");
        int two = fx->saveQuery("two");
        int three = fx->saveQuery("three");
        fx->addItem(two, "a");
        fx->addItem(three, "b");
        fx->driveSearchDialog([&](TemplateDialog& d) {
            clickLine(d, kSavedQueries, 1);
            click(d, kDeleteButton);
            QCOMPARE(listLines(d, kSavedQueries), QStringList({"All   (0) : one", "All   (1) : three", ""}));
            QCOMPARE(d.listCurrent(kSavedQueries), -1);
            QCOMPARE(d.controlText(kEntryBox), QString("two"));
            QCOMPARE(fx->state().currentQuery, -1);
            QCOMPARE(fx->state().search.selectedSlot, -1);
            QCOMPARE(fx->state().search.selectedPosition, -1);
            QVERIFY(d.control(kDeleteButton)->isEnabled());
            // The double click lands while nothing is selected. If the selection had moved on to
            // the next line, "three" would be lost here.
            QTest::mouseDClick(d.control(kDeleteButton), Qt::LeftButton);
            QCOMPARE(listLines(d, kSavedQueries), QStringList({"All   (0) : one", "All   (1) : three", ""}));
            // Two items were added, one to "two" and one to "three"; the one left shows that the
            // deleted search took its own along.
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Music;"), std::string("1"));
        });
        // The next opening selects the first search again.
        fx->driveSearchDialog([&](TemplateDialog& d) { QCOMPARE(d.listCurrent(kSavedQueries), 0); });
    }

    // Enter in the words box does what pressing Search does; the dialog stays.
    void enterInTheWordsBoxSearches() {
        fx->driveSearchDialog([&](TemplateDialog& d) {
            typeInto(d, kEntryBox, "Night Train");
            // Key_Return is the main Enter key; Key_Enter further down is the one on the number
            // pad.
            QTest::keyClick(d.control(kEntryBox), Qt::Key_Return);
            QCOMPARE(fx->sql("SELECT UserQuery FROM Query;"), std::string("night train"));
            QCOMPARE(listLines(d, kSavedQueries), QStringList({"All   (0) : night train", ""}));
            // Enter in another box must not fall through to a default action that closes the
            // dialog.
            QTest::keyClick(d.control(kMaxResultsBox), Qt::Key_Enter);
            QVERIFY(!d.hasEnded());
            QVERIFY(d.isVisible());
        });
    }

    // The list shows 256 searches: a 257th is refused with a message, while a
    // saved one can still be searched again with other settings.
    void a257thSearchIsRefused() {
        // One transaction round the 256 inserts saves a commit for each. It has to be committed
        // before the dialog is driven.
        store::ExecuteStatement("BEGIN;");
        for (int i = 1; i <= 256; ++i)
            fx->saveQuery("search " + std::to_string(i));
        store::ExecuteStatement("COMMIT;");
        // Has to exist before the dialog is driven, so that it catches the message raised by the
        // click.
        uitest::MessageCatcher catcher;
        fx->driveSearchDialog([&](TemplateDialog& d) {
            typeInto(d, kEntryBox, "one more");
            click(d, kSearchButton);
            // The message may arrive after the click has returned, so the check waits for it.
            QTRY_COMPARE(catcher.messages.size(), size_t(1));
            QCOMPARE(catcher.messages[0].text,
                     QString("At most 256 searches can be saved. Delete a search to save another."));
            QCOMPARE(catcher.messages[0].caption, QString("Information"));
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Query;"), std::string("256"));
            QCOMPARE(d.controlText(kEntryBox), QString("one more"));
            QVERIFY(d.control(kSearchButton)->isEnabled());

            // This search is among the 256 and is listed under All, the mode still set, so the
            // press updates its row to resolution 3 and adds none. The limit must not be applied
            // to it.
            typeInto(d, kEntryBox, "search 7");
            click(d, kFullRadio);
            click(d, kSearchButton);
            QCOMPARE(fx->sql("SELECT Resolution FROM Query WHERE UserQuery = 'search 7';"), std::string("3"));
            // Still the one message from the refused search; the update raised none.
            QCOMPARE(catcher.messages.size(), size_t(1));
        });
    }

    // A save the database does not take is told in a message from the text
    // table; the words stay in the box and the file stays as it was.
    void aSaveThatFailsIsTold_data() {
        // The two locked rows differ in what a save would do: insert a new search, or change one
        // that is already stored.
        QTest::addColumn<QString>("fault");
        QTest::newRow("locked by another program") << "locked";
        QTest::newRow("a file that is not a database") << "garbage";
        QTest::newRow("the file deleted") << "deleted";
        QTest::newRow("locked, the search saved before") << "locked again";
    }
    void aSaveThatFailsIsTold() {
        QFETCH(QString, fault);
        // The window's wait: a moment, not the workers' ten seconds.
        store::SetBusyTimeout(250);
        // The timeout outlives this test, so the guard puts it back even when a failed check
        // returns early.
        auto restore = qScopeGuard([] { store::SetBusyTimeout(store::kDefaultBusyTimeoutMs); });
        std::string file = fx->databaseHostPath();
        // Has to be saved before the lock is taken, since the lock would stop this write too.
        if (fault == "locked again")
            fx->saveQuery("blue moon", 1, 2);
        std::unique_ptr<testsupport::DatabaseLock> lock;
        const std::string garbage = "this is no database, and it stays as it is\n";
        // Matches both "locked" and "locked again".
        if (fault.startsWith("locked")) {
            lock = std::make_unique<testsupport::DatabaseLock>(file);
            QVERIFY(lock->held());
        } else if (fault == "garbage") {
            // The store lets go of the file before its content is replaced, so the next use has to
            // open the file afresh and meets the garbage.
            store::CloseDatabase();
            std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
        } else {
            std::filesystem::remove(file);
        }
        uitest::MessageCatcher catcher;
        fx->driveSearchDialog([&](TemplateDialog& d) {
            typeInto(d, kEntryBox, "Blue Moon");
            click(d, kFullRadio);
            click(d, kSearchButton);
            QTRY_COMPARE(catcher.messages.size(), size_t(1));
            // The first check ties the message to its entry in the text table; the next makes sure
            // that the entry holds the expected words.
            QCOMPARE(catcher.messages[0].text, fx->language().texts.text(ui::kSaveFailedText));
            QVERIFY(catcher.messages[0].text.startsWith("The search could not be saved"));
            QCOMPARE(catcher.messages[0].caption, QString("Error"));
            QCOMPARE(d.controlText(kEntryBox), QString("Blue Moon"));
            QVERIFY(d.control(kSearchButton)->isEnabled());
        });
        // The lock is released before the database is read again below.
        lock.reset();
        if (fault == "garbage") {
            std::ifstream in(file, std::ios::binary);
            // Read in binary mode, as it was written, so that the comparison is byte for byte and
            // line ends are not converted.
            QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
        } else if (fault == "deleted") {
            // A failed save must not leave a new, empty database in place of the deleted one.
            QVERIFY(!std::filesystem::exists(file));
        } else {
            // Full is stored as 3. In the plain locked case no search exists at all; in the other
            // the old row has resolution 2, so a row with 3 would mean that part of the save got
            // through.
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Query WHERE Resolution = 3;"), std::string("0"));
        }
    }

    // Without any database the list stays empty; Search and Delete save and
    // delete nothing, and nothing breaks.
    void withoutADatabaseNothingIsSavedOrDeleted() {
        store::CloseDatabase();
        // The whole folder goes, not just the file, so that opening the database cannot simply
        // create it again.
        std::filesystem::remove_all(std::filesystem::path(fx->databaseHostPath()).parent_path());
        store::ResetStorageState();
        uitest::MessageCatcher catcher;
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(d.listCount(kSavedQueries), 0);
            typeInto(d, kEntryBox, "blue moon");
            click(d, kSearchButton);
            QTRY_COMPARE(catcher.messages.size(), size_t(1));
            QCOMPARE(catcher.messages[0].caption, QString("Error"));
            click(d, kDeleteButton);
            QTest::qWait(100);  // two refreshes of the list at the test's time scale
            QCOMPARE(d.listCount(kSavedQueries), 0);
            QCOMPARE(fx->state().currentQuery, -1);
            // The message from Search is still the only one: Delete with nothing selected stays
            // silent.
            QCOMPARE(catcher.messages.size(), size_t(1));
        });
        QVERIFY(!std::filesystem::exists(fx->databaseHostPath()));
    }

    // A current catalogue is laid over the dialog when it opens.
    void theCatalogueIsAppliedWhenTheDialogOpens() {
        // The number before TEXT is the control's: the list's caption is read back below as 1104.
        // Delete is not among these lines and so must keep its English text.
        fx->useCatalogue(
            "166;CONTROL;IDC_SEARCH;1105;TEXT=\"Suchen\"\r\n"
            "166;CONTROL;IDC_SAVED_QUERIES;1104;TEXT=\"Gespeicherte Suchen\"\r\n");
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(d.controlText(kSearchButton), QString("Suchen"));
            QCOMPARE(d.controlText(1104), QString("Gespeicherte Suchen"));
            QCOMPARE(d.controlText(kDeleteButton), QString("Delete"));
        });
    }

    // The fixture writes 257 rows straight to the store, past the limit that the dialog applies
    // when saving, so the list has to hold to 256 by itself.
    void theListHoldsAtMost256Searches() {
        store::ExecuteStatement("BEGIN;");
        for (int i = 1; i <= 257; ++i)
            fx->saveQuery("search " + std::to_string(i));
        store::ExecuteStatement("COMMIT;");
        fx->driveSearchDialog([](TemplateDialog& d) {
            QStringList lines = listLines(d, kSavedQueries);
            // 256 searches and the blank line; the last search is left out and does not push the
            // blank line away.
            QCOMPARE(lines.size(), 257);
            QCOMPARE(lines[255], QString("All   (0) : search 256"));
            QCOMPARE(lines[256], QString());
            QVERIFY(!lines.contains("All   (0) : search 257"));
        });
    }

    // The timer rebuilds the list, so counts follow the worker's inserts.
    void countsFollowTheItemsLocatedMeanwhile() {
        int blue = fx->saveQuery("blue moon");
        fx->driveSearchDialog([&](TemplateDialog& d) {
            QCOMPARE(d.listText(kSavedQueries, 0), QString("All   (0) : blue moon"));
            // Items are added behind the open dialog's back, with no click to prompt an update.
            fx->addItem(blue, "a");
            fx->addItem(blue, "b");
            QTRY_COMPARE(d.listText(kSavedQueries, 0), QString("All   (2) : blue moon"));
            // Rebuilding the list must not lose the selected line.
            QCOMPARE(d.listCurrent(kSavedQueries), 0);
        });
    }

    void backspaceErasesTextAndNeverCloses() {
        fx->driveSearchDialog([](TemplateDialog& d) {
            typeInto(d, kEntryBox, "blue");
            QTest::keyClick(d.control(kEntryBox), Qt::Key_Backspace);
            QTest::keyClick(d.control(kEntryBox), Qt::Key_Backspace);
            // Two presses take two letters off "blue".
            QCOMPARE(d.controlText(kEntryBox), QString("bl"));
            QVERIFY(!d.hasEnded());
            QVERIFY(d.isVisible());
        });
    }

    // The dialog shows the program's menu but acts on none of its commands.
    void theMenuBarActsOnNothing() {
        fx->driveSearchDialog([](TemplateDialog& d) {
            QVERIFY(d.menuBar());
            QAction* results = window::findMenuCommand(d.menuBar(), 40048);
            QVERIFY(results);
            // Triggering the action has the effect of choosing it from the menu; the dialog must
            // still be open afterwards.
            results->trigger();
            window::findMenuCommand(d.menuBar(), 40008)->trigger();
            QVERIFY(!d.hasEnded());
        });
    }

    void withoutItsMenuTheDialogOpensEmpty() {
        fx->saveQuery("blue moon");
        // Without this menu the dialog is not set up: the saved search is not listed, the result
        // box is blank instead of showing 20, and the dialog is not found as open. Escape must
        // still end it.
        fx->language().menuId = 999;
        fx->driveSearchDialog([](TemplateDialog& d) {
            QCOMPARE(d.listCount(kSavedQueries), 0);
            QCOMPARE(d.controlText(kMaxResultsBox), QString());
            QVERIFY(!window::findOpenDialog(ui::kSearchDialog));
            QTest::keyClick(&d, Qt::Key_Escape);
            QVERIFY(d.hasEnded());
        });
    }

    // Three of the four ways end with code 1, so the code alone does not tell whether the main
    // window comes forward; the last column does.
    void closing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("mainWindowToFront");
        QTest::newRow("Close") << "close" << 1034 << true;
        QTest::newRow("the shell's OK") << "ok" << 1 << true;
        QTest::newRow("Escape") << "escape" << 1 << false;
        QTest::newRow("the window's close button") << "window" << 1 << false;
    }

    void closing() {
        QFETCH(QString, how);
        QFETCH(int, code);
        QFETCH(bool, mainWindowToFront);
        MainWindow main;
        main.show();
        // Minimized on purpose, so that it shows whether closing the dialog brought the window
        // back.
        main.showMinimized();
        fx->setMainWindow(&main);
        int endCode = 0;
        bool minimized = false, hidden = false;
        fx->driveSearchDialog([&](TemplateDialog& d) {
            // The state is noted at the moment the dialog ends, because the checks run after
            // driveSearchDialog has returned, when the dialog can no longer be asked.
            QObject::connect(&d, &TemplateDialog::ended, [&] {
                endCode = d.endCode();
                minimized = d.isMinimized();
                hidden = d.isHidden();
            });
            if (how == "close")
                click(d, kCloseButton);
            else if (how == "ok")
                d.accept();
            else if (how == "escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
        });
        // The window is a local of this test. The fixture must drop its pointer before the
        // comparisons, as a failed one returns at once and destroys the window.
        fx->setMainWindow(nullptr);
        QCOMPARE(endCode, code);
        // Close and OK leave the dialog minimized and not hidden, and restore the main window.
        // Escape and the window's close button hide the dialog and leave the main window
        // minimized.
        QCOMPARE(minimized, mainWindowToFront);
        QCOMPARE(hidden, !mainWindowToFront);
        QCOMPARE(main.isMinimized(), !mainWindowToFront);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc file is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(SearchDialogTest)
#include "search_dialog_test.moc"
