// The text catalogues: where one is found, how its lines are read, and what
// each kind of line changes in the open windows, the menu and the text table;
// and catalogues that are broken or hostile.

#include "i18n_fixture.h"

#include "i18n/catalogue.h"
#include "i18n/catalogue_file.h"
#include "i18n/language_dialog.h"
#include "i18n/language_state.h"
#include "i18n/menu_switch.h"

#include "window/menu_bar.h"
#include "window/template_dialog.h"
#include "i18n/text_ids.h"
#include "window/process_wide.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <filesystem>
#include <map>
#include <random>
#include <sys/stat.h>

using namespace i18ntest;

namespace {

// applyText() writes the catalogue here and sets cataloguePath itself, so the rule tests do not
// depend on the search done by locateCatalogue().
constexpr const char* kCataloguePath = "\\Program Files\\Tunescout\\emn\\Tunescout.emn.tst";
// The UTF-8 form of U+FEFF. A catalogue that begins with it is read as UTF-8, one without it as
// Windows-1252.
const QByteArray kMark = "\xEF\xBB\xBF";

// Where a test looks: a dialog's control, the main window's control, a menu
// entry of the current menu, or a text-table slot.
struct Expect {
    // Any value other than "main", "menu" and "text" is read as a dialog number by observed(), and
    // it must be one of the four that OpenWindows creates, or the map lookup throws.
    std::string where;  // "117", "118", "166", "168", "main", "menu", "text"
    int id;
    QString text;
};

// Only what is listed in expect gets checked. To prove that a line was ignored, a case must list
// the control it names with the text it had before.
struct RuleCase {
    const char* name;
    QByteArray catalogue;
    std::vector<Expect> expect;
};

// The result has six fields, because '=' separates just as ';' does: window, kind, IDX, id, TEXT
// and the value. For example, "118", "CONTROL", "20013", "Eins" gives
// 118;CONTROL;IDX;20013;TEXT="Eins" and CR LF. The value is not escaped, so a quote or separator
// inside it reaches the parser as it stands, which some cases rely on.
QByteArray line(const std::string& window, const std::string& kind, const std::string& id, const std::string& value) {
    return QByteArray::fromStdString(window + ";" + kind + ";IDX;" + id + ";TEXT=\"" + value + "\"\r\n");
}

// The four dialogs and the main window, all open, and a current menu from a
// language switch.
class OpenWindows {
public:
    explicit OpenWindows(LanguageFixture& fixture) : fixture_(fixture) {
        for (int id : {117, 118, 166, 168})
            dialogs_[id] = window::TemplateDialog::create(id, nullptr);
        // The dialogs are never shown; marking them open is what lets them be found as open
        // windows, which findOpenDialog() and the catalogue lines need.
        for (auto& [id, dialog] : dialogs_)
            dialog->markOpen();
        auto* central = new QWidget(&fixture.mainWindow());
        auto* label = new QLabel("Main", central);
        // observed() finds main-window controls by this object name, so a "main" expectation can
        // use the id 4711 and no other unless a further label is added.
        label->setObjectName("control_4711");
        // The main window takes ownership of the central widget, and the label goes with it as its
        // child, so nothing here has to be deleted.
        fixture.mainWindow().setCentralWidget(central);
    }

    QWidget* control(int dialog, int id) const { return dialogs_.at(dialog)->control(id); }

    // Reads the present text from the live widget, menu or table at each call, so one OpenWindows
    // can be checked before and after a change.
    QString observed(const Expect& e) const {
        if (e.where == "menu") {
            // An entry that is not there yields a readable text rather than a null access, and the
            // check then fails with "(no entry)" in its message.
            QAction* entry = window::findMenuCommand(fixture_.mainWindow().menuBar(), e.id);
            return entry ? entry->text() : QString("(no entry)");
        }
        if (e.where == "text")
            return fixture_.language().texts.text(e.id);
        if (e.where == "main")
            return fixture_.mainWindow().findChild<QLabel*>(QString("control_%1").arg(e.id))->text();
        return dialogs_.at(std::stoi(e.where))->controlText(e.id);
    }

private:
    // The fixture must outlive this object; the tests declare it first, so it is destroyed last.
    LanguageFixture& fixture_;
    // The dialogs are created without a parent, so this map alone owns them and closes a case's
    // windows when the case ends.
    std::map<int, std::unique_ptr<window::TemplateDialog>> dialogs_;
};

// The return value is that of applyCatalogue(): whether a catalogue could be read, not whether a
// line in it changed anything. An empty catalogue gives true.
bool applyText(LanguageFixture& fixture, const QByteArray& catalogue) {
    fixture.writeFile(kCataloguePath, catalogue);
    fixture.language().cataloguePath = kCataloguePath;
    return i18n::applyCatalogue(fixture.language());
}

// Texts such as "Select Language:", "Select" and "Ok" are the ones the controls have without a
// catalogue. Where a case expects one of them, it shows that the line for that control was not
// applied.
std::vector<RuleCase> ruleCases() {
    // With 98 times x, then y and z, the cut is visible: the 99 characters kept must end in y, and
    // only the z is lost.
    QByteArray hundred(100, 'x');
    hundred[98] = 'y';
    hundred[99] = 'z';
    // Lines of exactly 259 characters and of 260, line end included.
    auto lineOfLength = [](int length, const char* text) {
        QByteArray l = line("118", "CONTROL", "20013", text);
        // The padding goes in front of TEXT, where a run of separators counts as one, so the
        // length changes but the fields do not. The line for "Kurz" has 35 bytes, so 224
        // semicolons bring it to 259. size() counts bytes: "Язык" takes 8 of them, and its line
        // needs only 220.
        l.insert(l.indexOf("TEXT"), QByteArray(length - l.size(), ';'));
        return l;
    };
    // Two rules are easy to confuse. Text-table ids are compared as text, so "0115" leaves slot
    // 115 alone, whereas control ids are read as numbers, so "01099" reaches control 1099.
    // Likewise an empty line or a line of one field ends the reading for good, while a line with
    // some fields missing is skipped and the next one still applies.
    return {
        {"only the lines before an empty line apply",
         line("118", "CONTROL", "20013", "Eins") + "\r\n" + line("118", "CONTROL", "40009", "Zwei"),
         {{"118", 20013, "Eins"}, {"118", 40009, "Select"}}},
        {"leading separators are skipped; a line of one field ends the reading",
         ";;=" + line("118", "CONTROL", "20013", "Lead") + "lonely\r\n" + line("118", "CONTROL", "40009", "Zwei"),
         {{"118", 20013, "Lead"}, {"118", 40009, "Select"}}},
        {"a line without field 4 or field 6 is skipped alone",
         "118;CONTROL;IDX\r\n118;CONTROL;IDX;20013;TEXT\r\n" + line("118", "CONTROL", "40009", "Drei"),
         {{"118", 20013, "Select Language:"}, {"118", 40009, "Drei"}}},
        {"';' and '=' end a value; a run of separators is one",
         "118;;CONTROL;=;IDX;;20013;;TEXT==\"a;b\"\r\n" + line("118", "CONTROL", "40009", "c=d") +
             line("118", "CONTROL", "20017", "Sieben\";extra"),
         {{"118", 20013, "a"}, {"118", 40009, "c"}, {"118", 20017, "Sieben"}}},
        {"LF line ends; a quoted last line without a line end keeps every character",
         "118;CONTROL;IDX;20013;TEXT=\"Lf\"\n118;CONTROL;IDX;40009;TEXT=\"Ende\"",
         {{"118", 20013, "Lf"}, {"118", 40009, "Ende"}}},
        {"an unquoted value is used as it is; an unclosed quote loses its line end",
         "118;CONTROL;IDX;20013;TEXT=\"Offen\r\n118;CONTROL;IDX;40009;TEXT=Plain",
         {{"118", 20013, "Offen"}, {"118", 40009, "Plain"}}},
        {"text-table ids are compared as text, control ids read as numbers",
         line("STRINGS", "STRINGTABLE", "0115", "Neu") + line("STRINGS", "STRINGTABLE", "118 ", "Neu") +
             line("166", "CONTROL", "01099", "Was?") + line("166", "CONTROL", " 1111abc", "Anzahl"),
         {{"text", 115, "Information"}, {"text", 118, "Error"}, {"166", 1099, "Was?"}, {"166", 1111, "Anzahl"}}},
        {"a text-table slot keeps 99 characters",
         line("STRINGS", "STRINGTABLE", "116", hundred.toStdString()),
         {{"text", 116, QString(hundred.left(99))}}},
        {"MENUITEM in exact case is a menu line, STRINGTABLE in any case a text-table line",
         line("MENU", "MENUITEM", "40047", "Suchen") + line("MENU", "menuitem", "1099", "Klein") +
             line("MENU", "MENUITEM", "1104", "nie") + line("S", "StringTable", "116", "Fehlt") +
             line("S", "stringtable", "1119", "Auch"),
         {{"menu", 40047, "Suchen"},
          {"166", 1099, "Klein"},
          {"166", 1104, "Saved Queries"},
          {"text", 116, "Fehlt"},
          {"166", 1119, "Auch"}}},
        {"a dialog named in field 1 gets the line alone; any other name reaches every window",
         line("ALL", "CONTROL", "1122", "Beide") + line("168", "CONTROL", "1122", "Auto") +
             line("X", "CONTROL", "1034", "Zu") + line("117", "CONTROL", "1034", "nie") +
             line("X", "CONTROL", "4711", "Haupt") + line("118", "CONTROL", "4711", "nie"),
         {{"166", 1122, "Beide"},
          {"168", 1122, "Auto"},
          {"166", 1034, "Zu"},
          {"168", 1034, "Zu"},
          {"main", 4711, "Haupt"}}},
        {"only the listed text ids are set; 113 never",
         line("S", "STRINGTABLE", "125", "x") + line("S", "STRINGTABLE", "113", "y") +
             line("S", "STRINGTABLE", "123", "Karte?") + line("S", "STRINGTABLE", "126", "Nicht gespeichert.") +
             line("S", "STRINGTABLE", "127", "Zu viele Suchen."),
         {{"text", 125, "The Tunescout help pages are on the web"},
          {"text", 113, "Tunescout"},
          {"text", 123, "Karte?"},
          {"text", 126, "Nicht gespeichert."},
          {"text", 127, "Zu viele Suchen."}}},
        {"values are Windows-1252",
         line("118", "CONTROL", "20013", "W\xE4hlen \x80") + line("S", "STRINGTABLE", "124", "Fr\xE4ge"),
         {{"118", 20013, QString::fromUtf8("W\u00E4hlen \u20AC")}, {"text", 124, QString::fromUtf8("Fr\u00E4ge")}}},
        {"a line over 259 characters is passed over, one of 259 is read",
         lineOfLength(259, "Kurz") + lineOfLength(260, "Lang") + line("118", "CONTROL", "40009", "Danach"),
         {{"118", 20013, "Kurz"}, {"118", 40009, "Danach"}}},
        {"a file that begins with the byte order mark is UTF-8",
         kMark + line("118", "CONTROL", "20013", "Выберите язык:") + line("S", "STRINGTABLE", "124", "質問") +
             line("MENU", "MENUITEM", "40047", "بحث"),
         {{"118", 20013, "Выберите язык:"}, {"text", 124, "質問"}, {"menu", 40047, "بحث"}}},
        {"after the mark, a line that is not UTF-8 is refused alone",
         kMark + line("118", "CONTROL", "20013", "W\xE4hlen") + line("118", "CONTROL", "40009", "Gut") +
             line("118", "CONTROL", "20017", "\xC0\xAF") + line("S", "STRINGTABLE", "124", "\xED\xA0\x80") +
             line("117", "CONTROL", "20015", "\xE8\xA8") + line("117", "CONTROL", "40013", "Версия"),
         {{"118", 20013, "Select Language:"},
          {"118", 40009, "Gut"},
          {"118", 20017, "Ok"},
          {"text", 124, "Question"},
          {"117", 20015, "Close"},
          {"117", 40013, "Версия"}}},
        {"a Windows-1252 file may begin with the mark's first bytes",
         "\xEF\xBBX;CONTROL;IDX;20013;TEXT=\"\xEF\xBB\xBF\xE4\"\r\n" + line("118", "CONTROL", "40009", "\x80"),
         {{"118", 20013, "ï»¿ä"}, {"118", 40009, "€"}}},
        {"in UTF-8 the limit counts bytes, and the mark is not part of the first line",
         kMark + lineOfLength(259, "Язык") + lineOfLength(260, "Длинный") + line("118", "CONTROL", "40009", "Дальше"),
         {{"118", 20013, "Язык"}, {"118", 40009, "Дальше"}}},
        {"the last line for a control wins",
         line("118", "CONTROL", "20013", "erst") + line("118", "CONTROL", "20013", "dann"),
         {{"118", 20013, "dann"}}},
    };
}

void checkAll(const OpenWindows& windows, const std::vector<Expect>& expect, const char* name) {
    // QVERIFY2 returns from this function only. The first mismatch ends the check of this list,
    // but the caller carries on, so runCases() still goes through the remaining cases.
    for (const Expect& e : expect) {
        QString got = windows.observed(e);
        // The observed and the expected text are filled in by a single arg() call; in two calls, a
        // "%5" inside the observed text would be taken for a placeholder.
        QVERIFY2(got == e.text, qPrintable(QString("%1: %2/%3 is \"%4\", expected \"%5\"")
                                               .arg(name, QString::fromStdString(e.where))
                                               .arg(e.id)
                                               .arg(got, e.text)));
    }
}

// Each case on a fresh start with every window open and a current menu.
void runCases(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        // The order matters. The menu 54201 has to be written before switchMenuBar() can make it
        // current, and the windows have to be open before the catalogue is applied, since its
        // lines change open windows. After the switch the entries carry the prefix "de:", so a
        // menu line that was ignored shows up as "de:Search".
        LanguageFixture fixture;
        fixture.useResourceCopy();
        fixture.writeMenu(54201, "de:");
        QVERIFY(i18n::switchMenuBar(fixture.language(), "deu"));
        OpenWindows windows(fixture);
        QVERIFY2(applyText(fixture, c.catalogue), c.name);
        checkAll(windows, c.expect, c.name);
    }
}

// Counts paint events of one window.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the window still paints itself while it is being counted.
        return false;
    }
};

}  // namespace

// QTest runs each private slot as a test of its own. The slots that touch windows or files build
// their own LanguageFixture, so they share no language state and can run in any order.
class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void everyRuleOfALine() {
        runCases(ruleCases());
    }

    // RFC 3629's rules, each broken once; a catalogue line must follow them all.
    void utf8Validity() {
        // The limits are tested from both sides: F4 8F BF BF is U+10FFFF and valid, while F4 90 80
        // 80 would be the very next value and is refused. The literal "\xE6\x97" "A" is split
        // because a hex escape takes in every hex digit after it, and the A would become part of
        // it.
        const std::vector<std::pair<std::string, bool>> cases = {
            {"", true},
            {"plain ASCII", true},
            {"Ünïcödé Язык 日本語 עברית 🎵", true},
            {"\xEF\xBB\xBF", true},           // U+FEFF
            {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF, the last code point
            {"\xE4", false},                   // a Windows-1252 letter
            {"\xC0\xAF", false},               // overlong '/'
            {"\xE0\x80\xAF", false},           // overlong '/', three bytes
            {"\xF0\x80\x80\xAF", false},       // overlong '/', four bytes
            {"\xED\xA0\x80", false},           // a surrogate, U+D800
            {"\xF4\x90\x80\x80", false},       // above U+10FFFF
            {"\xF5\x80\x80\x80", false},       // a lead byte that never occurs
            {"\xE6\x97", false},               // cut short at the end
            {"\xE6\x97" "A", false},            // cut short by an ASCII letter
            {"\x80", false},                   // a continuation byte alone
        };
        // The message shows the bytes in hex, as broken UTF-8 could not be printed in a readable
        // form.
        for (const auto& [text, valid] : cases)
            QVERIFY2(i18n::isValidUtf8(text) == valid, qPrintable(QByteArray::fromStdString(text).toHex(' ')));
    }

    void menuLinesNeedACurrentMenu() {
        LanguageFixture fixture;
        OpenWindows windows(fixture);
        // No switch has taken place yet, so the menu line is ignored and the entry keeps "Search",
        // but the catalogue as a whole still counts as applied.
        QVERIFY(applyText(fixture, line("MENU", "MENUITEM", "40047", "Suchen")));
        checkAll(windows, {{"menu", 40047, "Search"}}, "before any switch");

        fixture.useResourceCopy();
        fixture.writeMenu(54201, "de:");
        QVERIFY(i18n::switchMenuBar(fixture.language(), "deu"));
        // The lines for 40099 and 0 must neither make the call fail nor spill over to another
        // entry: 40048 keeps the text from the menu file.
        QVERIFY(applyText(fixture, line("MENU", "MENUITEM", "40047", "Suchen") +
                                       line("MENU", "MENUITEM", "40099", "x") + line("MENU", "MENUITEM", "0", "y")));
        checkAll(windows, {{"menu", 40047, "Suchen"}, {"menu", 40048, "de:Results"}}, "after a switch");
    }

    void theMainWindowIsRepainted() {
        LanguageFixture fixture;
        fixture.mainWindow().show();
        // The counter is installed only after the window is exposed, because a paint caused by
        // show() would satisfy the check just as well.
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.mainWindow()));
        PaintCounter counter;
        fixture.mainWindow().installEventFilter(&counter);
        // An empty catalogue is enough: the repaint belongs to applying a catalogue and does not
        // depend on a line that changes something.
        QVERIFY(applyText(fixture, ""));
        // A requested repaint arrives through the event loop, so the check has to keep that loop
        // running until the paint comes or the time is up.
        QTRY_VERIFY(counter.paints > 0);
    }

    // A catalogue line with an empty text leaves no control without a name
    // for a screen reader: it keeps its template's name, else the text its
    // template gave it, else its kind and id.
    void anEmptiedControlKeepsAName() {
        LanguageFixture fixture;
        // This has to come before resourceRoot() is asked for, since the template found there is
        // rewritten below.
        fixture.useResourceCopy();
        // The language dialog's 20014 without a name of its own in the template.
        QFile file(window::resourceRoot() + "/dialogs/118.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject dialog = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray controls;
        for (QJsonValue c : dialog["controls"].toArray()) {
            // Qt's JSON values are copies, so removing a key here does not touch the document. The
            // changed controls are gathered in a new array that replaces the old one.
            QJsonObject control = c.toObject();
            if (control["id"].toInt() == 20014)
                control.remove("name");
            controls.append(control);
        }
        dialog["controls"] = controls;
        // The same QFile is opened a second time, which works only because it was closed after
        // reading. Truncate matters because the new text may be shorter than the old, and leftover
        // bytes would spoil the JSON.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(dialog).toJson());
        file.close();

        // The windows are created after the template is rewritten and closed, so that dialog 118
        // is built from the changed file.
        OpenWindows windows(fixture);
        QVERIFY(applyText(fixture, line("166", "CONTROL", "1105", "") + line("118", "CONTROL", "20013", "") +
                                       line("118", "CONTROL", "20014", "") + line("166", "CONTROL", "1123", "") +
                                       line("166", "CONTROL", "1122", "")));
        struct Named {
            int dialog;
            int id;
            const char* name;
        };
        // Control 20014 has lost its name and falls through to the last resort, kind and id:
        // "static 20014". Control 20013 ends up with "Select Language:", the text it has without a
        // catalogue.
        for (Named n : {Named{166, 1105, "Search"}, Named{118, 20013, "Select Language:"},
                        Named{118, 20014, "static 20014"}, Named{166, 1123, "Source outcomes"},
                        Named{166, 1122, "Suspend Search"}}) {
            QWidget* control = windows.control(n.dialog, n.id);
            // Without this check a control that had kept its text would pass, although its name
            // was never put to the test.
            QCOMPARE(window::widgetText(control), QString());
            QCOMPARE(control->accessibleName(), QString(n.name));
        }
    }

    // Where a catalogue is looked for, and what a found one makes current.
    void locatingACatalogue() {
        struct Case {
            const char* name;
            std::string installFolder;
            std::vector<std::string> files;
            std::string expected;                   // the catalogue made current; empty: none found
            // Directories created at a catalogue's path, to show that a folder there is not taken
            // for a file. The default lets the other rows leave this member out.
            std::vector<std::string> folders = {};  // the catalogue made current; empty: none found
        };
        const std::string installed = "\\Program Files\\Tunescout\\emn\\Tunescout.emn.deu";
        const std::string card = "\\Storage Card\\Program Files\\Tunescout";
        // The install folder is tried first, then \Program Files\Tunescout, each with
        // \emn\Tunescout.emn. and the language code added. With an empty install folder the first
        // try is the relative path Tunescout\emn\Tunescout.emn.deu. Where both places hold a
        // catalogue the two have the same content, so only cataloguePath tells which was taken.
        const std::vector<Case> cases = {
            {"installed", "\\Program Files\\Tunescout", {installed}, installed},
            {"the install folder's before the program-files folder's",
             card,
             {card + "\\emn\\Tunescout.emn.deu", installed},
             card + "\\emn\\Tunescout.emn.deu"},
            {"the program-files folder when the install folder has none", card, {installed}, installed},
            {"an empty install folder stands for Tunescout",
             "",
             {"Tunescout\\emn\\Tunescout.emn.deu"},
             "Tunescout\\emn\\Tunescout.emn.deu"},
            {"an empty install folder, then the program-files folder", "", {installed}, installed},
            {"a folder is no catalogue", "\\Program Files\\Tunescout", {}, "", {installed}},
            {"missing everywhere", card, {card + "\\emn\\Tunescout.emn.fre"}, ""},
        };
        for (const Case& c : cases) {
            LanguageFixture fixture(c.installFolder, "Storage Card");
            fixture.useResourceCopy();
            fixture.writeMenu(54201, "de:");
            OpenWindows windows(fixture);
            for (const std::string& file : c.files)
                fixture.writeFile(file, line("118", "CONTROL", "20013", "Sprache:"));
            for (const std::string& folder : c.folders)
                QDir().mkpath(QString::fromStdString(fixture.hostPath(folder)));
            MessageCatcher catcher;
            QWidget owner;

            // One call does it all when the last argument is true: it sets the path and the code,
            // switches the menu and applies the texts, as the checks below confirm.
            bool found = i18n::locateCatalogue(fixture.language(), &owner, "deu", true);

            QVERIFY2(found == !c.expected.empty(), c.name);
            // On a failed search the expected value is empty, so this also checks that
            // cataloguePath was not left pointing at a place that was merely tried.
            QCOMPARE(fixture.language().cataloguePath, c.expected);
            if (found) {
                QCOMPARE(fixture.language().code, std::string("deu"));
                QCOMPARE(fixture.language().menuId, 54201);
                checkAll(windows, {{"118", 20013, "Sprache:"}}, c.name);
                QVERIFY(catcher.messages.empty());
            } else {
                // "eng" and 116 are the values a new fixture starts with; a failed search must
                // leave them alone and report itself exactly once, to the owner passed in.
                QCOMPARE(fixture.language().code, std::string("eng"));
                QCOMPARE(fixture.language().menuId, 116);
                QCOMPARE(catcher.messages.size(), size_t(1));
                QCOMPARE(catcher.messages[0].text, QString("The required file is not available."));
                QCOMPARE(catcher.messages[0].caption, QString("Information"));
                QCOMPARE(catcher.messages[0].owner, &owner);
            }
        }
    }

    void aCatalogueLookedForOnlyChangesNothing() {
        LanguageFixture fixture;
        fixture.writeCatalogue("deu", line("118", "CONTROL", "20013", "Sprache:"));
        // With false as the last argument the call only answers whether the file exists.
        QVERIFY(i18n::locateCatalogue(fixture.language(), nullptr, "deu", false));
        QCOMPARE(fixture.language().cataloguePath, std::string());
        QCOMPARE(fixture.language().code, std::string("eng"));
        // The path is still empty, and applying with an empty path fails instead of falling back
        // to the catalogue just found.
        QVERIFY(!i18n::applyCatalogue(fixture.language()));
    }

    // The message uses the current language's texts.
    void theMissingCatalogueMessageIsInTheCurrentLanguage() {
        LanguageFixture fixture;
        fixture.writeCatalogue(
            "deu", line("S", "STRINGTABLE", "116", "Datei fehlt.") + line("S", "STRINGTABLE", "115", "Hinweis"));
        MessageCatcher catcher;
        // This fills slots 116 and 115, the text and the caption of the missing-file message. The
        // failed search for "fre" must then take both from those slots, and "deu" stays current.
        QVERIFY(i18n::locateCatalogue(fixture.language(), nullptr, "deu", true));
        QVERIFY(!i18n::locateCatalogue(fixture.language(), nullptr, "fre", true));
        QCOMPARE(catcher.messages.size(), size_t(1));
        QCOMPARE(catcher.messages[0].text, QString("Datei fehlt."));
        QCOMPARE(catcher.messages[0].caption, QString("Hinweis"));
        QCOMPARE(fixture.language().code, std::string("deu"));
    }

    // Catalogues are files on the user's disk: none of these may crash the
    // program; what parses is applied, the rest is ignored.
    void hostileCatalogues() {
        // The fixed seed yields the same bytes on every run, so a failure can be repeated.
        std::mt19937 random(11);
        QByteArray binary(1 << 19, '\0');
        for (char& b : binary)
            b = static_cast<char>(random());
        // As many lines as the largest catalogue read can hold.
        QByteArray manyLines;
        int last = 0;
        // Lines are added until the next one would pass kMaxCatalogueBytes, so the total stays
        // within the limit and the file is not refused for its size. As the last line for a
        // control wins, finding "n" with the final count proves that the reading got through to
        // the very end.
        for (;;) {
            QByteArray next = line("118", "CONTROL", "20013", "n" + std::to_string(last + 1));
            if (static_cast<std::uint64_t>(manyLines.size() + next.size()) > i18n::kMaxCatalogueBytes)
                break;
            manyLines += next;
            ++last;
        }
        QByteArray endless(512 * 1024, 'a');
        const QByteArray first = line("118", "CONTROL", "20013", "Zuerst");

        // The ids out of range are chosen to hit a real target if cut to 32 bits: 4294987309 is
        // 2^32 + 20013, 4295007343 is 2^32 + 40047 and 4294967411 is 2^32 + 115. The expected
        // texts are the untouched ones. The endless line without a line end is passed over, and
        // reading resumes at the next line.
        const std::vector<RuleCase> cases = {
            {"empty", "", {{"118", 20013, "Select Language:"}}},
            {"binary after a good line", first + binary, {{"118", 20013, "Zuerst"}}},
            {"1 MB of lines", manyLines, {{"118", 20013, QString("n%1").arg(last)}}},
            {"one endless line", endless, {{"118", 20013, "Select Language:"}}},
            {"an endless line, then a good one", endless + "\n" + first, {{"118", 20013, "Zuerst"}}},
            {"a zero byte ends the line",
             QByteArray("118;CONTROL;IDX;20013;TEXT=\"ab\0cd\"\r\n", 37),
             {{"118", 20013, "ab"}}},
            {"bytes Windows-1252 leaves undefined",
             line("118", "CONTROL", "20013", "\x81\x8D\x8F\x90\x9D\xFF"),
             {{"118", 20013, QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D\u00FF")}}},
            {"ids out of range",
             line("118", "CONTROL", "4294987309", "wrapped") + line("118", "CONTROL", "-20013", "negative") +
                 line("118", "CONTROL", "99999999999999999999999999", "huge") +
                 line("MENU", "MENUITEM", "4295007343", "wrapped") + line("S", "STRINGTABLE", "4294967411", "x"),
             {{"118", 20013, "Select Language:"}, {"menu", 40047, "de:Search"}, {"text", 115, "Information"}}},
            {"the longest value a line can hold",
             line("118", "CONTROL", "40009", std::string(224, 'v')),
             {{"118", 40009, QString(224, 'v')}}},
        };
        runCases(cases);
    }

    // A pipe, or a file larger than any catalogue, where the catalogue is
    // looked for is refused at once, neither waited on nor read: the
    // missing-catalogue message, and nothing changes.
    void aPipeOrAnOversizedFileIsNoCatalogue() {
        const std::string installed = "\\Program Files\\Tunescout\\emn\\Tunescout.emn.deu";
        struct Case {
            const char* name;
            // The type must have 64 bits: 8 << 30 is 2^33, which does not fit into 32.
            std::uint64_t size;  // 0: a pipe
        } cases[] = {
            {"a pipe", 0},
            {"one byte over the limit", i18n::kMaxCatalogueBytes + 1},
            {"8 GB, sparse", std::uint64_t(8) << 30},
        };
        for (const Case& c : cases) {
            LanguageFixture fixture;
            fixture.useResourceCopy();
            fixture.writeMenu(54201, "de:");
            std::string host = fixture.hostPath(installed);
            if (c.size == 0) {
                // mkfifo() does not create missing folders, so the parent path has to exist first.
                std::filesystem::create_directories(std::filesystem::path(host).parent_path());
                QCOMPARE(mkfifo(host.c_str(), 0600), 0);
            } else {
                // The content is a valid line that would set slot 115 to "Hinweis". The check at
                // the end, that the slot still says "Information", therefore shows that the file
                // was not applied.
                fixture.writeFile(installed, line("S", "STRINGTABLE", "115", "Hinweis"));
                // Growing a file this way writes no data, so on a file system with sparse files
                // even the 8 GB take up next to no space.
                std::filesystem::resize_file(host, c.size);
            }
            // Opening a pipe for reading normally blocks until a writer opens it, so the watchdog
            // must be in place before the first call that could touch the file.
            PipeWatchdog watchdog(host);
            MessageCatcher catcher;

            QVERIFY2(!i18n::locateCatalogue(fixture.language(), nullptr, "deu", true), c.name);
            // The path is set by hand because the failed search left it empty. applyCatalogue()
            // thus has to refuse the file itself, not just a missing path.
            fixture.language().cataloguePath = installed;
            QVERIFY2(!i18n::applyCatalogue(fixture.language()), c.name);

            QVERIFY2(!watchdog.fired(), c.name);
            // The single message comes from locateCatalogue(); applyCatalogue() fails without
            // showing one.
            QCOMPARE(catcher.messages.size(), size_t(1));
            QCOMPARE(catcher.messages[0].text, QString("The required file is not available."));
            QCOMPARE(fixture.language().code, std::string("eng"));
            QCOMPARE(fixture.language().texts.text(i18n::kInformationText), QString("Information"));
        }
    }

    void aCatalogueThatIsGoneChangesNothing() {
        LanguageFixture fixture;
        OpenWindows windows(fixture);
        QVERIFY(applyText(fixture, line("118", "CONTROL", "20013", "Eins")));
        QFile::remove(QString::fromStdString(fixture.hostPath(kCataloguePath)));
        // The text is changed by hand after the file is gone. Had the catalogue been applied again
        // from a remembered copy, "Eins" would be back.
        window::findOpenDialog(i18n::kLanguageDialog)->setControlText(20013, "unchanged");
        QVERIFY(!i18n::applyCatalogue(fixture.language()));
        checkAll(windows, {{"118", 20013, "unchanged"}}, "gone");
    }

    void linesAreSplitIntoTheirFields() {
        struct Case {
            std::string text;
            i18n::LineVerdict verdict;
            const char* window;
            const char* kind;
            const char* id;
            const char* value;
        };
        using V = i18n::LineVerdict;
        // Fields 1, 2, 4 and 6 are kept; 3 and 5 are only counted. A quoted value loses its quotes
        // and the line end, an unquoted one keeps the line end. That is why "a;b;c;d;e;" is
        // skipped for want of a sixth field, while the same text with CR LF is a valid line whose
        // value is the line end itself. Two fields give Skip, a single one gives End.
        const Case cases[] = {
            {"a;b;c;d;e;\"f\"\r\n", V::Text, "a", "b", "d", "f"},
            {"==a=;b;c;d;e;f", V::Text, "a", "b", "d", "f"},
            {"a;b;c;d;e;f\r\n", V::Text, "a", "b", "d", "f\r\n"},
            {"a;b;c;d;e;\"\"", V::Text, "a", "b", "d", ""},
            {"a;b;c;d;e;\"", V::Text, "a", "b", "d", ""},
            {"a;b;c;d;e;\r\n", V::Text, "a", "b", "d", "\r\n"},
            {"a;b;c;d;e;", V::Skip, "", "", "", ""},
            {"a;b;c\r\n", V::Skip, "", "", "", ""},
            {"a;b", V::Skip, "", "", "", ""},
            {"a;\r\n", V::Skip, "", "", "", ""},
            {"\r\n", V::End, "", "", "", ""},
            {";;==;", V::End, "", "", "", ""},
            {"", V::End, "", "", "", ""},
            {"word\r\n", V::End, "", "", "", ""},
        };
        for (const Case& c : cases) {
            i18n::ParsedLine parsed = i18n::parseCatalogueLine(c.text);
            QVERIFY2(parsed.verdict == c.verdict, c.text.c_str());
            // For Skip and End the four members must be empty, so a caller never sees the fields
            // of a line that was only read in part.
            QCOMPARE(parsed.line.window, std::string(c.window));
            QCOMPARE(parsed.line.kind, std::string(c.kind));
            QCOMPARE(parsed.line.id, std::string(c.id));
            QCOMPARE(parsed.line.value, std::string(c.value));
        }
        // Leading blanks are passed over and reading stops at the first character that is no
        // digit. A leading zero does not mean octal: "0115" is 115. The largest int is accepted,
        // one more gives no value, and so does a text without a digit at its start.
        QCOMPARE(i18n::readNumericId("  42x"), std::optional<int>(42));
        QCOMPARE(i18n::readNumericId("\t0115"), std::optional<int>(115));
        QCOMPARE(i18n::readNumericId("2147483647"), std::optional<int>(2147483647));
        QCOMPARE(i18n::readNumericId("2147483648"), std::optional<int>());
        QCOMPARE(i18n::readNumericId("x42"), std::optional<int>());
        QCOMPARE(i18n::readNumericId(""), std::optional<int>());
    }
};

// This macro supplies main() and the application object that widgets need. The .moc file is
// included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(CatalogueTest)
#include "catalogue_test.moc"
