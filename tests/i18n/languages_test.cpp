// The language table, its two look-ups and the menu rule, and the switch of
// the main window's menu bar.

#include "i18n_fixture.h"

#include "i18n/language_state.h"
#include "i18n/languages.h"
#include "i18n/menu_switch.h"

#include "window/menu_bar.h"
#include "window/resources.h"
#include "i18n/text_ids.h"
#include "window/process_wide.h"

#include <QFileInfo>
#include <QMenuBar>
#include <QTest>

#include <set>

using namespace i18ntest;

namespace {

// k indexes languages() directly, so a language inserted in the middle of the table shifts the row
// of each one after it. Position 142 is the last of the 143 the size check expects.
struct Position {
    int k;
    const char* name;
    const char* code;
};

// First, last, English, the sample menus' languages, the two codes spelled
// like their names, and the one name outside 7-bit ASCII.
const Position kPositions[] = {
    {0, "AbenakiPenobscot", "abenpeno"},
    {1, "Africaan", "afr"},
    {12, "BolivianQuechua", "BolivianQuechua"},
    {18, "Ch'ti", "chti"},
    {30, "English", "eng"},
    {35, "French", "fre"},
    {42, "German", "deu"},
    {63, "Kinyarwanda", "Kinyarwanda"},
    {99, "Patois d\xB4Ille et Villaine", "piv"},
    {142, "Zulu", "zulu"},
};

// Both look-ups take the same code and give 0 for one they don't know. In the rows found, other
// than English, the resource is the menu id plus one, as 54200 and 54201; English has 116 instead.
struct MenuIdCase {
    const char* code;
    int menuId;    // languageMenuId
    int resource;  // menuResourceFor
};

// The menu ids follow the table's order: 50000 plus 100 times the position, so English at 30 gives
// 53000 and Zulu at 142 gives 64200. Moving a language therefore changes its menu id. Letter case
// is ignored, so bolivianquechua finds BolivianQuechua, but the whole code must match: neither the
// shorter "de" nor "deu " with its trailing space is found.
const MenuIdCase kMenuIds[] = {
    {"eng", 53000, 116},    {"ENG", 53000, 116},
    {"Eng", 53000, 116},    {"deu", 54200, 54201},
    {"DEU", 54200, 54201},  {"afr", 50100, 50101},
    {"fre", 53500, 53501},  {"abenpeno", 50000, 50001},
    {"zulu", 64200, 64201}, {"bolivianquechua", 51200, 51201},
    {"piv", 59900, 59901},  {"", 0, 0},
    {"german", 0, 0},       {"de", 0, 0},
    {"deu ", 0, 0},
};

struct NameCase {
    const char* name;
    const char* code;  // nullptr: not found
};

const NameCase kNames[] = {
    {"English", "eng"},
    {"english", nullptr},
    {"ENGLISH", nullptr},
    {"English ", nullptr},
    {"German (Platt)", "basall"},
    {"Patois d\xB4Ille et Villaine", "piv"},
    {"Patois d'Ille et Villaine", nullptr},
    {"Patois d\xC2\xB4Ille et Villaine", nullptr},  // the same text in UTF-8 is another name
    {"", nullptr},
};

// Flattens the bar into one string, each popup's title followed by its entries without separators.
// It goes one level deep, and each action on the bar must open a menu, since menu() is used
// unchecked.
QString menuTexts(QMenuBar* bar) {
    QStringList texts;
    for (QAction* popup : bar->actions()) {
        texts << popup->text();
        for (QAction* entry : popup->menu()->actions())
            if (!entry->isSeparator())
                texts << entry->text();
    }
    return texts.join('|');
}

}  // namespace

// Qt Test runs the private slots as separate tests. Those that switch menus build a
// LanguageFixture of their own, so one test's current menu doesn't reach the next.
class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void theTableHasItsFixedOrderAndRules() {
        auto table = i18n::languages();
        QCOMPARE(table.size(), size_t(143));
        for (const Position& p : kPositions) {
            QCOMPARE(table[p.k].displayName, std::string_view(p.name));
            QCOMPARE(table[p.k].code, std::string_view(p.code));
        }
        std::set<std::string_view> names, codes;
        for (const i18n::Language& l : table) {
            // insert() reports false in second for a value already present, which makes each line
            // a uniqueness check.
            QVERIFY2(names.insert(l.displayName).second, l.displayName.data());
            QVERIFY2(codes.insert(l.code).second, l.code.data());
            QVERIFY(!l.displayName.empty() && l.displayName.size() <= 26);
            QVERIFY(!l.code.empty() && l.code.size() <= 15);
            // A code may hold capitals only if it is spelled exactly like its name:
            // "BolivianQuechua" passes through the second half of the check, "Eng" would fail
            // both.
            bool lower = std::none_of(l.code.begin(), l.code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
            QVERIFY2(lower || l.code == l.displayName, l.code.data());
        }
    }

    void lookUpsFollowTheirRules() {
        for (const MenuIdCase& c : kMenuIds) {
            QVERIFY2(i18n::languageMenuId(c.code) == c.menuId, c.code);
            QVERIFY2(i18n::menuResourceFor(c.code) == c.resource, c.code);
        }
        for (const NameCase& c : kNames) {
            std::optional<std::string_view> code = i18n::languageCode(c.name);
            QVERIFY2(code.has_value() == (c.code != nullptr), c.name);
            // A failed QVERIFY2 leaves the test function, so the optional is known to hold a value
            // when it is dereferenced here.
            if (c.code)
                QCOMPARE(*code, std::string_view(c.code));
        }
        // Right to left: the codes of languages written so, in any letter case;
        // a language named after such a script but carrying English is not.
        for (const char* code : {"arab", "ARAB", "heb", "persian", "urdu", "ourdou"})
            QVERIFY2(i18n::isWrittenRightToLeft(code), code);
        for (const char* code : {"arabtja", "mar", "kurdish", "eng", "ara", "arabic", ""})
            QVERIFY2(!i18n::isWrittenRightToLeft(code), code);
        // Every name finds its own code, so the dialog can find each one again.
        for (const i18n::Language& l : i18n::languages())
            QCOMPARE(i18n::languageCode(l.displayName).value_or(""), l.code);
    }

    // The table agrees with the installed language data: each position's menu
    // resource is that language's menu, and each code names a catalogue.
    void everyLanguageHasItsMenuAndCatalogue() {
        window::setResourceRoot(":");
        // English is the yardstick for the other menus: the same popups and entries with the same
        // command ids in the same places. Only the structure is compared, not the texts.
        std::optional<window::MenuTemplate> english = window::loadMenuTemplate(116);
        QVERIFY(english);
        for (const i18n::Language& l : i18n::languages()) {
            std::optional<window::MenuTemplate> menu = window::loadMenuTemplate(i18n::menuResourceFor(l.code));
            QVERIFY2(menu, l.code.data());
            QCOMPARE(menu->language.toStdString(), std::string(l.code));
            // The counts are compared before the loops because the indexes run over the translated
            // menu and are used on the English one too.
            QCOMPARE(menu->popups.size(), english->popups.size());
            for (size_t p = 0; p < menu->popups.size(); ++p) {
                QCOMPARE(menu->popups[p].entries.size(), english->popups[p].entries.size());
                for (size_t e = 0; e < menu->popups[p].entries.size(); ++e)
                    QCOMPARE(menu->popups[p].entries[e].id, english->popups[p].entries[e].id);
            }
            // The code is the file's suffix in its exact spelling, so letter case matters here on
            // a case-sensitive file system.
            QString catalogue = QString::fromStdString(testsupport::sourceDir() + "/resources/emn/Tunescout.emn.") +
                                QString::fromStdString(std::string(l.code));
            QVERIFY2(QFileInfo(catalogue).isFile(), qPrintable(catalogue));
        }
    }

    void switchingGivesTheMainWindowTheLanguagesMenu() {
        LanguageFixture fixture;
        fixture.useResourceCopy();
        fixture.writeMenu(54201, "de:");
        TestMainWindow& main = fixture.mainWindow();
        // Kept for comparing addresses after the switch; it isn't dereferenced.
        QMenuBar* english = main.menuBar();

        QVERIFY(!fixture.language().currentMenu);
        QVERIFY(i18n::switchMenuBar(fixture.language(), "DEU"));
        QCOMPARE(fixture.language().menuId, 54201);
        QVERIFY(main.menuBar() != english);
        QCOMPARE(fixture.language().currentMenu.data(), main.menuBar());
        QVERIFY(menuTexts(main.menuBar()).startsWith("de:Show|de:Search|de:Results|de:Help|de:Help"));

        // The new bar's commands reach the main window.
        window::findMenuCommand(main.menuBar(), 40005)->trigger();
        // Comparing the whole vector also proves that the command arrived once and not twice.
        QCOMPARE(main.commands, std::vector<int>{40005});

        // English is a real switch here because German is current; the id goes back to 116, not to
        // 53000.
        QVERIFY(i18n::switchMenuBar(fixture.language(), "eng"));
        QCOMPARE(fixture.language().menuId, 116);
        // "Show|Search|Results" is 19 characters long, and no "de:" may be left in it.
        QCOMPARE(menuTexts(main.menuBar()).left(19), QString("Show|Search|Results"));
    }

    // Each row leaves the menu bar, the current menu and the menu id as they were.
    void aSwitchThatCannotHappenChangesNothing() {
        LanguageFixture fixture;
        fixture.useResourceCopy();
        fixture.writeMenu(54201, "de:");
        TestMainWindow& main = fixture.mainWindow();
        // Starting from German gives the rows below a state that differs from the start state, so
        // an accidental reset to English would show.
        QVERIFY(i18n::switchMenuBar(fixture.language(), "deu"));
        QMenuBar* german = main.menuBar();

        struct Case {
            const char* code;
            const char* why;
        };
        // The rows share one fixture and run in turn, so each relies on the one before having
        // changed nothing. "fre" is a known code, which leaves its missing menu as the only
        // obstacle.
        for (Case c : {Case{"deu", "already current"}, Case{"Deu", "already current, other case"},
                       Case{"german", "not a code"}, Case{"", "empty"}, Case{"fre", "menu resource missing"}}) {
            QVERIFY2(!i18n::switchMenuBar(fixture.language(), c.code), c.why);
            QVERIFY2(main.menuBar() == german, c.why);
            QVERIFY2(fixture.language().currentMenu == german, c.why);
            QVERIFY2(fixture.language().menuId == 54201, c.why);
        }
        QVERIFY(menuTexts(german).startsWith("de:Show"));
    }

    void atStartEnglishIsCurrentAndNeedsNoSwitch() {
        LanguageFixture fixture;
        QMenuBar* startBar = fixture.mainWindow().menuBar();
        // "ENG" leads to resource 116, the id the state starts with, so the switch is refused
        // although no menu has been recorded as current.
        QVERIFY(!i18n::switchMenuBar(fixture.language(), "ENG"));
        QCOMPARE(fixture.mainWindow().menuBar(), startBar);
        QVERIFY(!fixture.language().currentMenu);
    }

    void withoutAMainWindowNothingSwitches() {
        LanguageFixture fixture;
        fixture.useResourceCopy();
        // With the Afrikaans menu in place, the absent main window is the only thing left to stop
        // the switch.
        fixture.writeMenu(50101, "af:");
        fixture.language().mainWindow = nullptr;
        QVERIFY(!i18n::switchMenuBar(fixture.language(), "afr"));
        QCOMPARE(fixture.language().menuId, 116);
        QVERIFY(!fixture.language().currentMenu);
    }
};

// The class is declared in a .cpp file, so moc's output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(LanguagesTest)
#include "languages_test.moc"
