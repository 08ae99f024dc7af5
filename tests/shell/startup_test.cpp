// The desktop program's start-up: the install-folder probe, the background
// picture's place, and the whole start in this process up to its end.

#include "shell_fixture.h"

#include "store/storage.h"

#include "shell/main_window.h"
#include "shell/single_instance.h"
#include "shell/startup.h"
#include "shell/text_ids.h"

#include "i18n/text_ids.h"
#include "window/process_wide.h"
#include "window/resources.h"

#include "platform/device_fs.h"
#include "platform/instance_lock.h"
#include "platform/process.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

// The tests call the start-up code inside this process, so the resource root and the store's state
// would carry over from one test to the next without the reset in init. The runtime folder is
// shared by the whole class and lasts as long as the test object.
class StartupTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;

private slots:
    // Runs once before the first test, so the lock file that startProgram makes lands in the
    // temporary folder and not in the user's own.
    void initTestCase() { shelltest::isolateRuntimeFolder(runtime_); }
    void init() { shelltest::resetProgramState(); }

    void probeFindsTheRunningCopy_data() {
        QTest::addColumn<QString>("cards");
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<QStringList>("notRunning");
        QTest::addColumn<QString>("installFolder");
        // The last part is the program file and the part before it the install folder. A card's
        // name goes in front: "\Storage Card" + pf is the same place on that card.
        const QString pf = "\\Program Files\\Tunescout\\Tunescout";
        QTest::newRow("no install folder") << "Card" << QStringList{"\\Elsewhere\\Tunescout\\Tunescout"}
                                           << QStringList{} << "";
        QTest::newRow("program files") << "" << QStringList{pf} << QStringList{} << "\\Program Files\\Tunescout";
        QTest::newRow("on a card") << "Storage Card" << QStringList{"\\Storage Card" + pf} << QStringList{}
                                   << "\\Storage Card\\Program Files\\Tunescout";
        // The copy in program files exists but does not run, so it can be written; the probe has
        // to pass it over and go on to the card.
        QTest::newRow("writable copy in program files, running copy on a card")
            << "Storage Card" << QStringList{"\\Storage Card" + pf} << QStringList{pf}
            << "\\Storage Card\\Program Files\\Tunescout";
        // Two is started before One, yet One is expected: the order of the card list decides, not
        // the order of starting.
        QTest::newRow("two cards: the first wins") << "One;Two" << QStringList{"\\Two" + pf, "\\One" + pf}
                                                   << QStringList{} << "\\One\\Program Files\\Tunescout";
        QTest::newRow("a copy on a card that does not run") << "Card" << QStringList{} << QStringList{"\\Card" + pf}
                                                             << "";
    }

    // A running program file can be read but not written, also by root.
    void probeFindsTheRunningCopy() {
        QFETCH(QString, cards);
        QFETCH(QStringList, running);
        QFETCH(QStringList, notRunning);
        QFETCH(QString, installFolder);
        testsupport::TempDevice device(cards.toStdString());
        // Puts a copy of sleep at the device path under the program's name and returns its host
        // path, ready to be started.
        auto place = [&](const QString& devicePath) {
            std::string host = device.host(devicePath.toStdString());
            shelltest::copyProgram("/bin/sleep", host);
            return host;
        };
        std::vector<platform::Process> copies;
        for (const QString& path : running) {
            // Sleeping for 60 seconds keeps the file in use while the probe looks. Linux refuses
            // to open a running executable for writing (ETXTBSY), and that marks the running copy.
            auto copy = platform::Process::start(place(path), {"60"});
            QVERIFY(copy);
            copies.push_back(std::move(*copy));
        }
        for (const QString& path : notRunning)
            place(path);
        QCOMPARE(QString::fromStdString(shell::probeInstallFolder("\\Program Files", "Tunescout")), installFolder);
    }

    // A copy installed for every user runs from "<prefix>/lib/tunescout": the
    // probe finds it, and its data files in "<prefix>/share/tunescout", in the
    // device's program-files folder; any other folder is no such copy.
    void aSystemWideCopyIsFoundAsTheInstalledOne() {
        // Only a folder named tunescout directly below one named lib counts, whatever the prefix.
        // The last three cases each break one part of that: another name, no lib, one folder too
        // deep.
        struct Case {
            const char* programs;
            bool systemWide;
        } cases[] = {
            {"usr/lib/tunescout", true},
            {"opt/lib/tunescout", true},
            {"usr/lib/other", false},
            {"usr/tunescout", false},
            {"usr/lib/tunescout/bin", false},
        };
        for (const Case& c : cases) {
            testsupport::TempDevice device("");
            QTemporaryDir top;
            std::filesystem::path programs = top.filePath(c.programs).toStdString();
            // Two steps up from the programs and then down into share: "usr/lib/tunescout" gives
            // "usr/share/tunescout". For "usr/tunescout" the same steps lead to "share/tunescout"
            // at the top, so the catalogue exists in the refused cases too.
            std::filesystem::path data = programs.parent_path().parent_path() / "share/tunescout";
            shelltest::copyProgram("/bin/sleep", (programs / "Tunescout").string());
            std::filesystem::create_directories(data / "emn");
            // The temporary stream closes at the end of the statement, so the catalogue is
            // complete on disk before it is looked for.
            std::ofstream(data / "emn/Tunescout.emn.deu") << "catalogue";
            auto running = platform::Process::start((programs / "Tunescout").string(), {"60"});
            QVERIFY(running);

            // Has to come before the two checks below: the probe and the reading both use device
            // paths that lead to the host files only after this call.
            QCOMPARE(shell::showSystemWideFiles(programs.string(), "\\Program Files\\Tunescout"), c.systemWide);
            QCOMPARE(shell::probeInstallFolder("\\Program Files", "Tunescout"),
                     std::string(c.systemWide ? "\\Program Files\\Tunescout" : ""));
            QCOMPARE(platform::canOpenForReading("\\Program Files\\Tunescout\\emn\\Tunescout.emn.deu"),
                     c.systemWide);
            // Ends the showing of this case's files, which would otherwise still stand when the
            // next case begins with another device.
            platform::showInstalledFiles("", {});
        }
    }

    // A picture that exists in program files wins. Otherwise the result is the path on the first
    // card, although no file is there. With no card the empty name still gets its backslash, so
    // the third path begins with two.
    void backgroundPictureFallsBackToTheFirstCard() {
        struct Case {
            const char* cards;
            bool inProgramFiles;
            const char* expected;
        } cases[] = {
            {"One", true, "\\Program Files\\Tunescout\\Tunescout.bmp"},
            {"One;Two", false, "\\One\\Program Files\\Tunescout\\Tunescout.bmp"},
            {"", false, "\\\\Program Files\\Tunescout\\Tunescout.bmp"},
        };
        for (const Case& c : cases) {
            testsupport::TempDevice device(c.cards);
            // Repeated for each case because each brings a device with other cards, and the
            // fallback must see the current ones.
            store::EnumerateStorageCards();
            if (c.inProgramFiles) {
                std::filesystem::create_directories(device.host("\\Program Files\\Tunescout"));
                std::ofstream(device.host("\\Program Files\\Tunescout\\Tunescout.bmp")) << "BM";
            }
            QCOMPARE(shell::findBackgroundBitmap("\\Program Files", "Tunescout"), std::string(c.expected));
        }
    }

    // The whole start in this process: the card question comes before the
    // window, the window has its menu bar, and closing it ends the event loop
    // with 0.
    void startUpAsksForTheCardThenRunsUntilTheWindowCloses() {
        testsupport::TempDevice device("Card");
        shelltest::useDevice(device);
        QString question, caption;
        // Set up before startProgram, which does not return until the program ends. Returning
        // false makes the timer ask again 20 ms later, until the box is there.
        shelltest::WhenReady answer([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return false;
            // The texts are copied before the click, because the click closes the box; they are
            // compared only after the start has returned.
            question = box->text();
            caption = box->windowTitle();
            box->button(QMessageBox::Yes)->click();
            return true;
        });
        bool windowSeen = false;
        shell::ProgramRun run;
        // Watches run.mainWindow, which startProgram fills in while it runs; until the window is
        // there and visible, the step just waits for its next turn.
        shelltest::WhenReady closer([&] {
            window::MainWindowBase* window = run.mainWindow;
            if (!window || !window->isVisible())
                return false;
            // Judged here, while the window is open, and kept in a flag: after startProgram
            // returns the window has been closed.
            windowSeen = window->windowTitle() == "Tunescout" && window->size() == QSize(480, 640) &&
                         window->menuBar()->actions().size() == 2;
            window->close();
            return true;
        });
        // Should the window never close, the event loop ends after 20 seconds with 99, and the
        // comparison with 0 fails instead of the test hanging.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });

        QCOMPARE(shell::startProgram(run), 0);
        QVERIFY2(!std::filesystem::exists(*platform::runtimeFolder() + "/" + shell::SingleInstance::lockName() + ".lock"),
                 "the single-instance lock's file goes with the program");
        QCOMPARE(question, QString("Use CF Card ?"));
        QCOMPARE(caption, QString("Question"));
        QVERIFY(windowSeen);
        QCOMPARE(run.moduleFolder, QCoreApplication::applicationDirPath());
        QCOMPARE(run.language.files.productName, std::string("Tunescout"));
        QCOMPARE(run.language.code, std::string("eng"));
        // Empty because no copy of the program runs from the device's program-files folders, so
        // there is no install folder to find.
        QCOMPARE(run.language.files.installFolder, std::string());
        QCOMPARE(run.language.texts.text(i18n::kInformationText), QString("Information"));
        // No picture was put on the device, so this is the fallback path on the first card. The
        // database below is on the same card, after the Yes to the question.
        QCOMPARE(run.backgroundBitmapPath, std::string("\\Card\\Program Files\\Tunescout\\Tunescout.bmp"));
        QVERIFY(platform::fileExists("\\Card\\Program Files\\Tunescout\\dba\\Tunescout_0.db"));
    }

    // The program's table holds every text of every floor, in English at the
    // start; a catalogue may set all but the product's name and the online
    // help's lead-in, build-time texts both.
    void theProgramsTextTableHoldsEveryText() {
        window::TextTable texts = shell::programTexts();
        std::vector<int> settable{115, 116, 117, 118, 119, 123, 124, 126, 127};
        for (int id = 130; id <= 138; ++id)
            settable.push_back(id);
        for (int id = 140; id <= 150; ++id)
            settable.push_back(id);
        for (int id = 160; id <= 179; ++id)
            settable.push_back(id);
        for (int id : settable)
            QVERIFY2(texts.catalogueMaySet(id) && !texts.text(id).isEmpty(), qPrintable(QString::number(id)));
        // These two have a slot in the table, but a catalogue is refused when it tries to set
        // them.
        for (int id : {113, 125})
            QVERIFY2(texts.hasSlot(id) && !texts.catalogueMaySet(id), qPrintable(QString::number(id)));
        // Ids just outside the ranges above, such as 139 between 138 and 140, or 180 after 179: a
        // range that grew by one would show here.
        for (int id : {114, 120, 128, 139, 151, 159, 180})
            QVERIFY2(!texts.hasSlot(id), qPrintable(QString::number(id)));
        QCOMPARE(texts.text(164), QString("HTTP %1"));
    }

    // Without its menu resource the window cannot be made: the start ends
    // with its own code after the store was prepared.
    void aMissingMenuEndsTheStart() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        QTemporaryDir resources;
        // QFile::copy makes no folders, so icons has to exist before the picture is copied into
        // it.
        QDir(resources.path()).mkpath("icons");
        QVERIFY(QFile::copy(":/strings.json", resources.path() + "/strings.json"));
        QVERIFY(QFile::copy(":/icons/140.png", resources.path() + "/icons/140.png"));
        // From here on resources come from this folder, which holds the strings and one icon but
        // no menu. The reset in init goes back to the built-in ones before the next test.
        window::setResourceRoot(resources.path());
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });

        shell::ProgramRun run;
        QCOMPARE(shell::startProgram(run), shell::kNoMainWindowExitCode);
        QVERIFY(!run.mainWindow);
        // The database exists although no window was made, which shows that the store is prepared
        // before the window is tried.
        QVERIFY(platform::fileExists("\\Program Files\\Tunescout\\dba\\Tunescout_0.db"));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
