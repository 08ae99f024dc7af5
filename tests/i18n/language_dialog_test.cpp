// The language dialog: its list, its closing commands, and Select with one or
// several languages, some without a catalogue.

#include "i18n_fixture.h"

#include "i18n/language_dialog.h"
#include "i18n/language_state.h"
#include "i18n/languages.h"

#include "window/code_page.h"
#include "window/menu_bar.h"
#include "window/template_dialog.h"
#include "i18n/text_ids.h"
#include "window/process_wide.h"

#include <QAbstractButton>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <functional>

using namespace i18ntest;

namespace {

// Spelt with U+00B4 instead of an ASCII apostrophe. The language table holds its names in the
// device's code page, so this one matches only if it is converted on the way to the list.
const QString kPatois = QString::fromUtf8("Patois d\u00B4Ille et Villaine");

// Three records with CRLF ends: the texts of controls 20013 and 40009 in dialog 118, and string
// 116. The arguments go in byte for byte, so callers write an umlaut as one code page byte,
// "W\xE4hlen", and not as UTF-8.
QByteArray catalogue(const char* selectLabel, const char* selectButton, const char* missingText) {
    return QByteArray("118;CONTROL;IDC_SELECT_LANGUAGE;20013;TEXT=\"") + selectLabel + "\"\r\n" +
           "118;CONTROL;IDC_SELECT;40009;TEXT=\"" + selectButton + "\"\r\n" +
           "STRINGS;STRINGTABLE;IDS_FILE_MISSING;116;TEXT=\"" + missingText + "\"\r\n";
}

// Opens the language dialog over the main window and hands it to steps; the
// dialog's "Ok" ends it should the steps leave it open. The code it ended
// with, once it is gone.
int runLanguageDialog(LanguageFixture& fixture, const std::function<void(window::TemplateDialog&)>& steps) {
    // The dialog goes away on its own after it has ended, so it is held by a QPointer that turns
    // null then. The result is -1 if no dialog came up or no end was reported.
    QPointer<i18n::LanguageDialog> dialog =
        i18n::LanguageDialog::open(fixture.language(), &fixture.mainWindow(), fixture.frame());
    if (!dialog)
        return -1;
    int code = -1;
    // Connected before the steps run, as they may end the dialog themselves.
    QObject::connect(dialog, &window::TemplateDialog::ended, [&code](int ended) { code = ended; });
    steps(*dialog);
    // The steps may have left the dialog open, ended but not yet deleted, or already gone; only
    // the first needs the click, and the pointer is tested before it is used.
    if (dialog && !dialog->hasEnded())
        static_cast<QAbstractButton*>(dialog->control(20017))->click();
    // Waiting runs the event loop, which a deferred deletion needs. The handler above refers to
    // the local code, so the dialog is waited for before that variable goes out of scope.
    if (!QTest::qWaitFor([&] { return dialog.isNull(); }))
        qWarning("the language dialog was not gone");
    return code;
}

// Adds to the selection without clearing it, so a caller that wants to change languages clears the
// list first. A failed check marks the test as failed but leaves only this helper; the caller goes
// on.
void selectNames(window::TemplateDialog& dialog, const QStringList& names) {
    QListWidget* list = dialog.listBox(20001);
    for (const QString& name : names) {
        QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        found.first()->setSelected(true);
    }
}

void clickSelect(window::TemplateDialog& dialog) {
    QTest::mouseClick(static_cast<QAbstractButton*>(dialog.control(40009)), Qt::LeftButton);
}

}  // namespace

class LanguageDialogTest : public QObject {
    Q_OBJECT

private slots:
    void theListShowsEveryLanguageInItsOwnSortedOrder() {
        LanguageFixture fixture;
        QStringList shown;
        bool extended = false;
        bool recorded = false;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            // Asked from within the steps, the only time the dialog is open. Everything else is
            // copied out for the same reason and checked once the dialog has gone.
            recorded = window::findOpenDialog(i18n::kLanguageDialog) == &d;
            for (int i = 0; i < d.listCount(20001); ++i)
                shown << d.listText(20001, i);
            extended = d.listBox(20001)->selectionMode() == QAbstractItemView::ExtendedSelection;
        });
        QVERIFY(recorded);
        QVERIFY(extended);
        QCOMPARE(shown.size(), 143);
        // Neighbours are compared without regard to case; writing i + 1 < size keeps the loop from
        // running on an empty list.
        for (int i = 0; i + 1 < shown.size(); ++i)
            QVERIFY2(shown[i].compare(shown[i + 1], Qt::CaseInsensitive) <= 0, qPrintable(shown[i]));
        QStringList table;
        for (const i18n::Language& l : i18n::languages())
            table << window::fromDeviceCodePage(l.displayName);
        // The table itself is not in sorted order, so the match after sorting shows that the
        // dialog does the sorting.
        QVERIFY(shown != table);
        table.sort(Qt::CaseInsensitive);
        QCOMPARE(shown, table);
        QVERIFY(shown.contains(kPatois));
    }

    void closingCommandsEndTheDialogAndBringTheMainWindowBack() {
        // Whichever way the command arrives, by accept, reject, a click or closeWith, the dialog
        // has to report that same number as its end code.
        for (int command : {1, 20017, 20015, 2}) {
            LanguageFixture fixture;
            fixture.mainWindow().show();
            bool hidden = false;
            int code = runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
                // Minimised while the dialog is open, so that the last check can only pass if
                // ending the dialog restores the window.
                fixture.mainWindow().showMinimized();
                if (command == window::kOkCommand)
                    d.accept();
                else if (command == window::kCancelCommand)
                    d.reject();
                else if (command == 20017)
                    QTest::mouseClick(static_cast<QAbstractButton*>(d.control(20017)), Qt::LeftButton);
                else
                    d.closeWith(command);
                // Read right after the command, before the event loop can delete the dialog: it
                // has to be hidden at once.
                hidden = !d.isVisible();
            });
            QCOMPARE(code, command);
            QVERIFY(hidden);
            QVERIFY(!fixture.mainWindow().isMinimized());
        }
        // Anything else leaves the dialog open: a line chosen, a text clicked.
        LanguageFixture fixture;
        bool stillOpen = false;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            QListWidget* list = d.listBox(20001);
            // visualItemRect is in viewport coordinates, so the click goes to the viewport and not
            // to the list widget; it lands in the middle of the third line.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
            QTest::mouseClick(d.control(20013), Qt::LeftButton);
            // Taken here because runLanguageDialog ends a dialog that is still open with its own
            // click on "Ok".
            stillOpen = !d.hasEnded();
        });
        QVERIFY(stillOpen);
    }

    // Every selected language's catalogue is looked for, in displayed order;
    // only the first selected one can become current.
    void selectLooksForEachLanguage() {
        struct Case {
            const char* name;
            QStringList selected;
            std::string language;  // current afterwards
            QStringList messages;
            QString label;  // control 20013 of the open dialog afterwards
        };
        // The names are given out of displayed order on purpose. "Zulu", "German" is handled as
        // German, then Zulu: German becomes current, so the message about Zulu is already the
        // German one. With "German", "Dutch" it is Dutch that comes first; it has no catalogue, so
        // English stays and German is not taken instead, though its catalogue exists.
        const std::vector<Case> cases = {
            {"the first with a catalogue, then one without", {"Zulu", "German"}, "deu", {"Datei fehlt."}, "Sprache:"},
            {"the first without a catalogue: no language becomes current",
             {"German", "Dutch"},
             "eng",
             {"The required file is not available."},
             "Select Language:"},
            {"two with catalogues: the first in displayed order", {"German", "French"}, "fre", {}, "Langue :"},
            {"the name outside 7-bit ASCII is found again", {kPatois}, "piv", {}, "Lingo:"},
            {"nothing selected", {}, "eng", {}, "Select Language:"},
        };
        for (const Case& c : cases) {
            LanguageFixture fixture;
            fixture.useResourceCopy();
            fixture.writeMenu(54201, "de:");
            fixture.writeMenu(53501, "fr:");
            fixture.writeCatalogue("deu", catalogue("Sprache:", "W\xE4hlen", "Datei fehlt."));
            fixture.writeCatalogue("fre", catalogue("Langue :", "Choisir", "Fichier absent."));
            fixture.writeCatalogue("piv", catalogue("Lingo:", "Chouasi", "Manque."));
            MessageCatcher catcher;
            QString label;
            // Kept only to compare addresses with the message owners; the dialog is gone by then,
            // so it must not be dereferenced.
            window::TemplateDialog* dialog = nullptr;
            runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
                dialog = &d;
                selectNames(d, c.selected);
                clickSelect(d);
                label = d.controlText(20013);
            });
            QVERIFY2(fixture.language().code == c.language, c.name);
            QStringList messages;
            for (const ShownMessage& m : catcher.messages) {
                messages << m.text;
                QVERIFY2(m.owner == dialog, c.name);
            }
            // Comparing the whole list checks the number and order of the messages too, so a case
            // with an empty list also proves that no box came up.
            QVERIFY2(messages == c.messages, qPrintable(messages.join('|')));
            QVERIFY2(label == c.label, qPrintable(label));
        }
    }

    void theMenuFollowsTheChosenLanguage() {
        LanguageFixture fixture;
        fixture.useResourceCopy();
        fixture.writeMenu(54201, "de:");
        fixture.writeCatalogue("deu", catalogue("Sprache:", "W\xE4hlen", "Datei fehlt."));
        // Going back to English takes a catalogue like any other language; without one the choice
        // would only bring the message about the missing file.
        fixture.writeCatalogue("eng", catalogue("Select Language:", "Select", "The required file is not available."));
        QMenuBar* german = nullptr;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            selectNames(d, {"German"});
            clickSelect(d);
            // Remembered after the first switch and compared at the end: the second Select must
            // not build another bar.
            german = fixture.mainWindow().menuBar();
            // The same language again: the catalogue is applied again, the menu bar stays.
            d.setControlText(20013, "changed");
            clickSelect(d);
            QCOMPARE(d.controlText(20013), QString("Sprache:"));
        });
        QCOMPARE(fixture.language().menuId, 54201);
        QCOMPARE(fixture.mainWindow().menuBar(), german);
        QCOMPARE(fixture.mainWindow().menuBar()->actions().first()->text(), QString("de:Show"));

        // English can be chosen again through its own catalogue.
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            // A new dialog on the same fixture starts with the German label, as the language lives
            // in the fixture's state and not in the dialog.
            QCOMPARE(d.controlText(20013), QString("Sprache:"));
            selectNames(d, {"English"});
            clickSelect(d);
        });
        QCOMPARE(fixture.language().code, std::string("eng"));
        QCOMPARE(fixture.language().menuId, 116);
        QCOMPARE(fixture.mainWindow().menuBar()->actions().first()->text(), QString("Show"));
    }

    // The main window's Language command runs the dialog from inside the menu
    // bar that the switch replaces: that bar stays until the command has
    // returned, and goes then; the program goes on with the new one.
    void aSwitchFromTheMenuReplacesTheBarOnceItsCommandHasReturned() {
        LanguageFixture fixture;
        fixture.useResourceCopy();
        fixture.writeMenu(54201, "de:");
        fixture.writeCatalogue("deu", catalogue("Sprache:", "W\xE4hlen", "Datei fehlt."));
        TestMainWindow& main = fixture.mainWindow();
        QPointer<QMenuBar> english = main.menuBar();
        bool englishKeptDuringTheCommand = false;
        // Runs inside menuCommand, after the command has been recorded. Other commands pass
        // through untouched, since the later 40006 arrives here as well.
        main.onCommand = [&](int id) {
            if (id != 40005)
                return;
            runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
                selectNames(d, {"German"});
                clickSelect(d);
                QTest::qWait(20);  // the old bar's deferred deletion would run here
                // Both halves matter: the old bar still exists, and the window already has another
                // one. Deleting the old bar here would destroy the action whose trigger is still
                // running.
                englishKeptDuringTheCommand = english && main.menuBar() != english;
            });
        };
        window::findMenuCommand(english, 40005)->trigger();
        QVERIFY(englishKeptDuringTheCommand);
        // Keeps the event loop going until the QPointer turns null, as the old bar is deleted only
        // after trigger has returned.
        QTRY_VERIFY(!english);
        QCOMPARE(main.menuBar()->actions().first()->text(), QString("de:Show"));
        window::findMenuCommand(main.menuBar(), 40006)->trigger();
        // The second command comes from the new bar, which shows that it is connected to the same
        // window.
        QCOMPARE(main.commands, std::vector<int>({40005, 40006}));
    }

    // German with the catalogue and menu the program installs.
    void germanWithTheInstalledLanguageData() {
        LanguageFixture fixture;
        QFile installed(QString::fromStdString(testsupport::sourceDir() + "/resources/emn/Tunescout.emn.deu"));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        fixture.writeCatalogue("deu", installed.readAll());
        QString label;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            selectNames(d, {"German"});
            clickSelect(d);
            label = d.controlText(20013);
        });
        QCOMPARE(label, QString::fromUtf8("Sprache w\u00E4hlen:"));
        QCOMPARE(fixture.language().menuId, 54201);
        QStringList menu;
        // Flattens the bar into one list: each popup's text, then its entries without the
        // separators. The texts have to match the installed data to the letter, spelling included.
        for (QAction* popup : fixture.mainWindow().menuBar()->actions()) {
            menu << popup->text();
            for (QAction* entry : popup->menu()->actions())
                if (!entry->isSeparator())
                    menu << entry->text();
        }
        QCOMPARE(menu, QStringList({"Show", "Suche", "Antun", "Helfen", "Helfen", "On-linee Help", "Linguistisch",
                                    "Anbelangt", "Hehlen", "Austritt"}));
        QCOMPARE(fixture.language().texts.text(116), QString::fromUtf8("Die ben\u00F6tigte Datei ist nicht vorhanden."));

        // A second dialog has to come up with the same texts, now taken from the language state
        // instead of being changed while it is open.
        QStringList shown;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            for (int id : {20013, 20014, 40009})
                shown << d.controlText(id);
        });
        QCOMPARE(shown,
                 QStringList({QString::fromUtf8("Sprache w\u00E4hlen:"), "Deutsch", QString::fromUtf8("W\u00E4hlen")}));
    }

    // Arabic, with the catalogue the program installs, lays out the main
    // window and the open dialog right to left, the template mirrored; a
    // left-to-right language turns both back.
    void rightToLeftAndBack() {
        LanguageFixture fixture;
        QFile installed(QString::fromStdString(testsupport::sourceDir() + "/resources/emn/Tunescout.emn.arab"));
        QVERIFY(installed.open(QIODevice::ReadOnly));
        fixture.writeCatalogue("arab", installed.readAll());
        fixture.writeCatalogue("deu", catalogue("Sprache:", "W\xE4hlen", "Datei fehlt."));
        fixture.mainWindow().show();
        // One snapshot each before the switch, in Arabic and in German; the values are copies, so
        // they can be compared after the dialog has gone.
        struct Seen {
            Qt::LayoutDirection main, dialog;
            QRect select;  // the Select button
            QString text;
        };
        std::vector<Seen> seen;
        int surfaceWidth = 0;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            auto look = [&] {
                QWidget* select = d.control(40009);
                seen.push_back({fixture.mainWindow().layoutDirection(), d.layoutDirection(), select->geometry(),
                                d.controlText(40009)});
                surfaceWidth = select->parentWidget()->width();
            };
            look();
            selectNames(d, {"Arabic"});
            clickSelect(d);
            look();
            // Without this Arabic would stay selected and, coming before German in the list, would
            // become current again.
            d.listBox(20001)->clearSelection();
            selectNames(d, {"German"});
            clickSelect(d);
            look();
        });
        QCOMPARE(seen.size(), size_t(3));
        const Seen &before = seen[0], &arabic = seen[1], &german = seen[2];
        QCOMPARE(before.main, Qt::LeftToRight);
        QCOMPARE(before.dialog, Qt::LeftToRight);
        QCOMPARE(arabic.main, Qt::RightToLeft);
        QCOMPARE(arabic.dialog, Qt::RightToLeft);
        QCOMPARE(arabic.text, QString::fromUtf8("اختيار"));
        // Mirroring moves the button sideways only; its size and height on the surface stay.
        QCOMPARE(arabic.select.size(), before.select.size());
        QCOMPARE(arabic.select.top(), before.select.top());
        // QRect::right() is x + width - 1, so the mirrored x is surface width - right - 1. On a
        // surface 240 wide, a button at x 10 with width 60 has right 69 and moves to 240 - 69 - 1
        // = 170, again 10 from the edge.
        QCOMPARE(arabic.select.x(), surfaceWidth - before.select.right() - 1);
        QCOMPARE(german.main, Qt::LeftToRight);
        QCOMPARE(german.dialog, Qt::LeftToRight);
        // The exact old rectangle has to come back, so a switch there and back must not add up any
        // shift.
        QCOMPARE(german.select, before.select);
        QVERIFY(before.select.x() < surfaceWidth / 2);
    }

    void aDialogOpenedAfterASwitchShowsTheNewTexts() {
        LanguageFixture fixture;
        fixture.writeCatalogue("deu", catalogue("Sprache:", "W\xE4hlen", "Datei fehlt."));
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            selectNames(d, {"German"});
            clickSelect(d);
        });
        // The first dialog has gone by now, so what the second one shows can only come from the
        // language state.
        QString label, button;
        int count = 0;
        runLanguageDialog(fixture, [&](window::TemplateDialog& d) {
            label = d.controlText(20013);
            button = d.controlText(40009);
            count = d.listCount(20001);
        });
        QCOMPARE(label, QString("Sprache:"));
        // The single catalogue byte E4 has to arrive as U+00E4.
        QCOMPARE(button, QString::fromUtf8("W\u00E4hlen"));
        QCOMPARE(count, 143);
    }
};

QTEST_MAIN(LanguageDialogTest)
#include "language_dialog_test.moc"
