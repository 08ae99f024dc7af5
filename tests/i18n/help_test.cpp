// Local help (the current language's page, else the English one, in the
// install folder, else under the program-files folder) and online help, with
// the desktop's opener replaced by a recorder.

#include "i18n_fixture.h"

#include "i18n/help.h"

#include "i18n/text_ids.h"
#include "window/process_wide.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

using namespace i18ntest;

namespace {

// Keeps what would have been opened; succeeds or fails as told.
class RecordingOpener : public window::Opener {
public:
    // setOpener takes the recorder over through a unique_ptr, so the targets go into a list of the
    // caller's, which the test can still read. That list has to outlive the recorder.
    RecordingOpener(QStringList& opened, bool succeeds) : opened_(opened), succeeds_(succeeds) {}
    bool open(const QString& target) override {
        opened_ << target;
        return succeeds_;
    }

private:
    QStringList& opened_;
    bool succeeds_;
};

// Installs a recorder for one test and puts the desktop's opener back after it.
class OpenerScope {
public:
    // The recorder refers to this object's own list. The destructor body runs before the members
    // go, so the recorder is replaced while the list still exists.
    explicit OpenerScope(bool succeeds = true) {
        window::setOpener(std::make_unique<RecordingOpener>(opened, succeeds));
    }
    ~OpenerScope() { window::setOpener(nullptr); }
    QStringList opened;
};

const std::string kInstalled = "\\Program Files\\Tunescout";
const std::string kCard = "\\Storage Card\\Program Files\\Tunescout";

// The code goes in twice, as a folder and as part of the file name: page("Tunescout", "deu") is
// Tunescout\Help\deu\index.deu.htm, without a leading backslash because its base has none.
std::string page(const std::string& base, const std::string& code) {
    return base + "\\Help\\" + code + "\\index." + code + ".htm";
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    // Each case puts its pages on a fresh device and asks for help once. The pages all have the
    // same content, so the opened path alone tells which candidate won.
    void theFirstReadableCandidateIsOpened() {
        struct Case {
            const char* name;
            std::string installFolder;
            std::string language;
            std::vector<std::string> pages;
            std::string opened;  // empty: no page found
        };
        // Together the cases fix the order: language first, folder second. For "deu" on the card
        // that is card deu, program-files deu, card eng, program-files eng. A page of a third
        // language, "fre" in the last case, does not count.
        const std::vector<Case> cases = {
            {"English, installed", kInstalled, "eng", {page(kInstalled, "eng")}, page(kInstalled, "eng")},
            {"the language's page before the English one",
             kInstalled,
             "deu",
             {page(kInstalled, "eng"), page(kInstalled, "deu")},
             page(kInstalled, "deu")},
            {"an empty install folder stands for Tunescout",
             "",
             "deu",
             {page("Tunescout", "deu"), page(kInstalled, "deu")},
             page("Tunescout", "deu")},
            {"an empty install folder, then the program-files folder",
             "",
             "deu",
             {page(kInstalled, "deu"), page("Tunescout", "eng")},
             page(kInstalled, "deu")},
            {"running from a card, the language's help only under the program-files folder",
             kCard,
             "deu",
             {page(kInstalled, "deu"), page(kCard, "eng")},
             page(kInstalled, "deu")},
            {"the install folder's English page when no page of the language exists",
             kCard,
             "deu",
             {page(kCard, "eng"), page(kInstalled, "eng")},
             page(kCard, "eng")},
            {"the English page under the program-files folder last",
             kCard,
             "deu",
             {page(kInstalled, "eng")},
             page(kInstalled, "eng")},
            {"English from a card", kCard, "eng", {page(kInstalled, "eng")}, page(kInstalled, "eng")},
            {"no page at all", kCard, "deu", {page(kCard, "fre")}, ""},
        };
        for (const Case& c : cases) {
            LanguageFixture fixture(c.installFolder, "Storage Card");
            // Only the code changes, not the texts, so the messages expected below are English in
            // the "deu" cases too.
            fixture.language().code = c.language;
            for (const std::string& p : c.pages)
                fixture.writeFile(p, "<html></html>");
            OpenerScope opener;
            MessageCatcher catcher;
            QWidget owner;

            i18n::openLocalHelp(fixture.language(), &owner);

            if (c.opened.empty()) {
                // A failing check leaves the whole test at once, so the case name in its message
                // is what tells which case it was.
                QVERIFY2(opener.opened.isEmpty(), c.name);
                QCOMPARE(catcher.messages.size(), size_t(1));
                QCOMPARE(catcher.messages[0].text, QString("Unable to locate help file."));
                QCOMPARE(catcher.messages[0].caption, QString("Error"));
                QCOMPARE(catcher.messages[0].owner, &owner);
            } else {
                // Comparing whole lists also catches a second attempt to open something. The
                // opener is expected to get the host path, not the device path the case is written
                // in.
                QVERIFY2(opener.opened == QStringList{QString::fromStdString(fixture.hostPath(c.opened))},
                         qPrintable(QString(c.name) + ": " + opener.opened.join('|')));
                QVERIFY2(catcher.messages.empty(), c.name);
            }
        }
    }

    // Neither a folder nor a pipe is a help page; a pipe is never waited on.
    void aFolderOrAPipeIsNoHelpPage() {
        for (bool pipe : {false, true}) {
            LanguageFixture fixture;
            std::string host = fixture.hostPath(page(kInstalled, "eng"));
            if (pipe) {
                // mkfifo creates the last part of the path itself and fails if something is
                // already there, so only the folders above it are made.
                QDir().mkpath(QFileInfo(QString::fromStdString(host)).path());
                QCOMPARE(mkfifo(host.c_str(), 0600), 0);
            } else {
                QDir().mkpath(QString::fromStdString(host));
            }
            // Has to be running before the help call: a plain open for reading blocks on a pipe
            // without a writer, and the watchdog is what would release it.
            PipeWatchdog watchdog(host);
            OpenerScope opener;
            MessageCatcher catcher;
            i18n::openLocalHelp(fixture.language(), nullptr);
            QVERIFY(!watchdog.fired());
            QVERIFY(opener.opened.isEmpty());
            QCOMPARE(catcher.messages.size(), size_t(1));
        }
    }

    void aPageTheDesktopCannotOpen() {
        LanguageFixture fixture;
        fixture.writeFile(page(kInstalled, "eng"), "<html></html>");
        OpenerScope opener(false);
        MessageCatcher catcher;
        QWidget owner;
        i18n::openLocalHelp(fixture.language(), &owner);
        // The page exists, so the opener is reached, and once only; its false return is what leads
        // to this message instead of the one for a missing page.
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(catcher.messages.size(), size_t(1));
        QCOMPARE(catcher.messages[0].text, QString("Failed to start help."));
        QCOMPARE(catcher.messages[0].caption, QString("Error"));
        QCOMPARE(catcher.messages[0].owner, &owner);
    }

    void onlineHelp() {
        const QString address = "https://tunescout.example.org/help/Tunescout/index.html";
        {
            // The block takes this fixture, recorder and catcher down before the failing round
            // sets up its own.
            LanguageFixture fixture;
            OpenerScope opener;
            MessageCatcher catcher;
            i18n::openOnlineHelp(fixture.language(), nullptr, address);
            QCOMPARE(opener.opened, QStringList{address});
            QVERIFY(catcher.messages.empty());
        }
        LanguageFixture fixture;
        // Changing this one text shows that the caption comes from the text table, while the
        // message body stays English.
        fixture.language().texts.setText(i18n::kInformationText, "Hinweis");
        OpenerScope opener(false);
        MessageCatcher catcher;
        QWidget owner;
        i18n::openOnlineHelp(fixture.language(), &owner, address);
        QCOMPARE(opener.opened, QStringList{address});
        QCOMPARE(catcher.messages.size(), size_t(1));
        QCOMPARE(catcher.messages[0].text, "The Tunescout help pages are on the web,  visit " + address + ".");
        QCOMPARE(catcher.messages[0].caption, QString("Hinweis"));
        QCOMPARE(catcher.messages[0].owner, &owner);
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
