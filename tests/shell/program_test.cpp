// The desktop program as a real process: one copy per user and device, and
// the whole road of a saved search through the workers it starts.

// The store's headers come before Qt's: the query list has a member named "slots".
#include "store/store.h"

#include "fake_web.h"
#include "processes.h"
#include "shell_fixture.h"

#include "shell/main_window.h"
#include "shell/single_instance.h"

#include "platform/device_fs.h"
#include "platform/instance_lock.h"
#include "platform/process.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const char* const kDatabase = "\\Program Files\\Tunescout\\dba\\Tunescout_0.db";

// True when a copy of the program listens for later starts and brings its window to the front.
bool windowAnswers() {
    QLocalSocket socket;
    socket.connectToServer(shell::SingleInstance::socketPath());
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("front\n");
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(2000))
        answer += socket.readAll();
    return answer == "ok\n";
}

// The built program with extra environment entries; its standard error goes to errors.
std::optional<platform::Process> startLogged(const QString& errors, const std::vector<std::string>& environment = {}) {
    return platform::Process::start("/bin/sh",
                                    {"-c", "exec \"$0\" 2>\"$1\"", shelltest::builtProgram("Tunescout"),
                                     errors.toStdString()},
                                    environment);
}

QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The parent a process was told of in its environment, 0 when none.
int namedParent(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/environ");
    std::string entry;
    while (std::getline(in, entry, '\0'))
        if (entry.starts_with("TUNESCOUT_PARENT_PID="))
            return std::stoi(entry.substr(entry.find('=') + 1));
    return 0;
}

int filesIn(const std::string& hostFolder) {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator(hostFolder, error); !error && it != std::filesystem::end(it);
         it.increment(error))
        ++count;
    return count;
}

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;

private slots:
    void initTestCase() { shelltest::isolateRuntimeFolder(runtime_); }
    void init() {
        shelltest::resetProgramState();
        // The workers a test starts find no service: nothing leaves this machine.
        for (const char* name : {"TUNESCOUT_YOUTUBE_URL", "TUNESCOUT_GOOGLE_URL"})
            setenv(name, "http://127.0.0.1:9", 1);
        setenv("TUNESCOUT_ARCHIVE_URL", "", 1);
        setenv("TUNESCOUT_OPENVERSE_URL", "", 1);
    }

    // The first copy runs in this process; the second is the real program.
    void aSecondStartBringsTheFirstWindowToTheFrontAndEnds() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        i18n::LanguageState language = shelltest::englishLanguage();
        shell::SingleInstance first;
        QCOMPARE(first.check(), shell::SingleInstance::Outcome::Alone);
        std::unique_ptr<shell::MainWindow> window = shell::MainWindow::create(language, "", QString());
        QVERIFY(window);
        window->setEndOfProgram([](int) {});
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        first.answerLaterStarts(*window);

        auto second = platform::Process::start(shelltest::builtProgram("Tunescout"), {});
        QVERIFY(second);
        QTRY_VERIFY_WITH_TIMEOUT(!second->running(), 20000);
        QCOMPARE(*second->exitCode(), 255);
        QVERIFY(!window->isMinimized());
        QVERIFY2(std::filesystem::is_empty(device.root()), "the second start touched no file of the device");
    }

    // A first copy slow to start (a large database) holds the lock before its
    // window can answer: the later start keeps asking until it does.
    void aSecondStartWaitsForTheFirstWindowToAnswer() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        platform::InstanceLock held(shell::SingleInstance::lockName());
        QCOMPARE(held.status(), platform::InstanceLock::Status::Taken);
        // Stands in for the first copy's window: not there for the first two asks.
        QLocalServer window;
        QVERIFY(window.listen(shell::SingleInstance::socketPath()));
        int asked = 0;
        connect(&window, &QLocalServer::newConnection, [&] {
            while (QLocalSocket* peer = window.nextPendingConnection()) {
                if (++asked < 3) {
                    peer->abort();
                    continue;
                }
                peer->write("ok\n");
                peer->flush();
            }
        });

        auto second = platform::Process::start(shelltest::builtProgram("Tunescout"), {});
        QVERIFY(second);
        QTRY_VERIFY_WITH_TIMEOUT(!second->running(), 20000);
        QCOMPARE(*second->exitCode(), 255);
        QVERIFY(asked >= 3);
        QVERIFY2(std::filesystem::is_empty(device.root()), "the second start touched no file of the device");
    }

    // The lock is held but no window ever answers: after its wait the start
    // ends without touching the database, rather than run as a second copy.
    void withTheLockHeldAndNoWindowTheStartEnds() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        platform::InstanceLock held(shell::SingleInstance::lockName());
        QCOMPARE(held.status(), platform::InstanceLock::Status::Taken);
        QTemporaryDir logs;
        QString errors = logs.filePath("errors.txt");

        auto further = startLogged(errors);
        QVERIFY(further);
        QTRY_VERIFY_WITH_TIMEOUT(!further->running(), 30000);
        QCOMPARE(*further->exitCode(), 255);
        QVERIFY2(std::filesystem::is_empty(device.root()), "the start touched no file of the device");
        QStringList lines = linesOf(errors);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("does not answer"), qPrintable(lines[0]));
    }

    // The lock file cannot be made (a folder, or a link someone planted, in
    // its place): the start ends with -1 and one line, touching nothing.
    void whenTheLockCannotBeMadeTheStartEnds_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a folder in the lock's place") << false;
        QTest::newRow("a link in the lock's place") << true;
    }
    void whenTheLockCannotBeMadeTheStartEnds() {
        QFETCH(bool, link);
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        QTemporaryDir elsewhere;
        std::string target = elsewhere.filePath("target").toStdString();
        std::string lock = *platform::runtimeFolder() + "/" + shell::SingleInstance::lockName() + ".lock";
        if (link)
            std::filesystem::create_symlink(target, lock);
        else
            std::filesystem::create_directory(lock);
        QTemporaryDir logs;
        QString errors = logs.filePath("errors.txt");

        auto program = startLogged(errors);
        QVERIFY(program);
        QTRY_VERIFY_WITH_TIMEOUT(!program->running(), 20000);
        std::filesystem::remove(lock);
        QCOMPARE(*program->exitCode(), 255);
        QVERIFY2(std::filesystem::is_empty(device.root()), "the start touched no file of the device");
        QVERIFY2(!std::filesystem::exists(target), "nothing was made where the link points");
        QStringList lines = linesOf(errors);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("lock") && lines[0].contains("cannot be made"), qPrintable(lines[0]));
    }

    // Without a desktop session, or with one that does not answer, the start
    // ends with 1 and one line that says what is missing. No X server takes a
    // display number as high as the one used here.
    void withoutADesktopTheStartEndsWithOneLine_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::newRow("no display named") << QStringList{"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="};
        QTest::newRow("a display no server answers")
            << QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=:1999999", "WAYLAND_DISPLAY="};
    }
    void withoutADesktopTheStartEndsWithOneLine() {
        QFETCH(QStringList, environment);
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        QTemporaryDir logs;
        QString errors = logs.filePath("errors.txt");
        std::vector<std::string> entries;
        for (const QString& entry : environment)
            entries.push_back(entry.toStdString());

        auto program = startLogged(errors, entries);
        QVERIFY(program);
        QTRY_VERIFY_WITH_TIMEOUT(!program->running(), 20000);
        QCOMPARE(*program->exitCode(), 1);
        QStringList lines = linesOf(errors);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("needs a desktop session") && lines[0].contains("xvfb-run"), qPrintable(lines[0]));
        QVERIFY(std::filesystem::is_empty(device.root()));
    }

    // A worker ends with the program that started it, also when that program
    // was killed before the worker could ask for its parent: 20 starters
    // killed the moment they started a worker leave none running.
    void aWorkerWhoseStarterEndedFirstEndsAtOnce() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        QTemporaryDir programs;
        std::string worker = programs.filePath("TunescoutQuery").toStdString();
        shelltest::copyProgram(shelltest::builtProgram("TunescoutQuery"), worker);

        auto stranger = platform::Process::start("/bin/sleep", {"60"});
        QVERIFY(stranger);
        auto told = platform::Process::start(worker, {"\\Told"},
                                             {"TUNESCOUT_PARENT_PID=" + std::to_string(stranger->pid())});
        QVERIFY(told);
        QTRY_VERIFY_WITH_TIMEOUT(!told->running(), 20000);
        QCOMPARE(*told->exitCode(), 0);

        for (int round = 0; round < 20; ++round) {
            auto starter = platform::Process::start(
                "/bin/sh", {"-c", "TUNESCOUT_PARENT_PID=$$ \"$0\" \"$1\" & kill -KILL $$", worker,
                            "\\Round " + std::to_string(round)});
            QVERIFY(starter);
            starter->wait();
        }
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::processesOf(worker).empty(), 20000);
    }

    // Only the program is started here: it starts both workers from its
    // folder, which find the saved search, locate the item and file its preview.
    void aSavedSearchIsProcessedByTheWorkersTheProgramStarts() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        testsupport::FakeWeb web;
        web.write("google/search/blue+moon/1.txt", "@BASE@/music/\n");
        web.write("files/music/Blue Moon.mp3", std::string(20000, 'm'));
        for (const char* name : {"TUNESCOUT_YOUTUBE_URL", "TUNESCOUT_GOOGLE_URL", "TUNESCOUT_ARCHIVE_URL",
                                 "TUNESCOUT_OPENVERSE_URL"})
            setenv(name, web.base().c_str(), 1);
        std::string folder = device.host("\\Program Files\\Tunescout");
        for (const char* name : {"Tunescout", "TunescoutQuery", "TunescoutGet"})
            shelltest::copyProgram(shelltest::builtProgram(name), folder + "/" + name);

        auto program = platform::Process::start(folder + "/Tunescout", {});
        QVERIFY(program);
        // The window stands only once the database holds its tables; the file
        // alone appears a moment earlier.
        QTRY_VERIFY_WITH_TIMEOUT(windowAnswers(), 20000);
        int id = 0;
        QCOMPARE(store::SaveQuery("blue moon", store::kAllWords, store::kPreview, 5, 6, id), 1);

        QTRY_VERIFY_WITH_TIMEOUT(filesIn(device.host("\\Program Files\\Tunescout\\Preview")) == 1, 60000);
        // The copy is filed first and marked in the database a moment later.
        auto previews = [&] {
            int count = 0;
            store::ListMusicOfQuery(id, store::kPreview, [&](const store::MusicRow& row) {
                count += row.musicId.ends_with("/music/Blue%20Moon.mp3") ? 1 : 0;
                return store::RowAction::Accept;
            });
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(previews(), 1, 20000);
        QCOMPARE(filesIn(device.host("\\Program Files\\Tunescout\\Preview")), 1);
        QVERIFY(program->running());
        // Each worker was told which program started it.
        for (const char* worker : {"TunescoutQuery", "TunescoutGet"}) {
            std::vector<pid_t> pids = testsupport::processesOf(folder + "/" + worker);
            QVERIFY(!pids.empty());
            for (pid_t pid : pids)
                QCOMPARE(namedParent(pid), program->pid());
        }
        unsetenv("TUNESCOUT_YOUTUBE_URL");
        unsetenv("TUNESCOUT_GOOGLE_URL");
        setenv("TUNESCOUT_ARCHIVE_URL", "", 1);  // no later start reaches the real services
        setenv("TUNESCOUT_OPENVERSE_URL", "", 1);
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
