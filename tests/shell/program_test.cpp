// The desktop program as a real process: one copy per user and device, and
// the whole road of a saved search through the workers it starts.

// The store's headers come before Qt's: the query list has a member named "slots".
#include "store/store.h"

#include "fake_web.h"
#include "shell_fixture.h"

#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"

#include "platform/device_fs.h"
#include "platform/instance_lock.h"
#include "platform/process.h"

#include <QLocalSocket>
#include <QTest>

#include <cstdlib>
#include <filesystem>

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
    void init() { shelltest::resetProgramState(); }

    // The first copy runs in this process; the second is the real program.
    void aSecondStartBringsTheFirstWindowToTheFrontAndEnds() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        shell::state().productName = "Tunescout";
        shell::SingleInstance first;
        QCOMPARE(first.check(), shell::SingleInstance::Outcome::Alone);
        std::unique_ptr<shell::MainWindow> window = shell::MainWindow::create();
        QVERIFY(window);
        window->setEndOfProgram([](int) {});
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        first.answerLaterStarts();

        auto second = platform::Process::start(shelltest::builtProgram("Tunescout"), {});
        QVERIFY(second);
        QTRY_VERIFY_WITH_TIMEOUT(!second->running(), 20000);
        QCOMPARE(*second->exitCode(), 255);
        QVERIFY(!window->isMinimized());
        QVERIFY2(std::filesystem::is_empty(device.root()), "the second start touched no file of the device");
    }

    // Another process holds the lock but no window answers: the start goes on
    // as a further copy, which answers later starts itself.
    void withTheLockHeldAndNoWindowTheStartGoesOn() {
        testsupport::TempDevice device;
        shelltest::useDevice(device);
        platform::InstanceLock held(shell::SingleInstance::lockName());
        QCOMPARE(held.status(), platform::InstanceLock::Status::Taken);

        auto further = platform::Process::start(shelltest::builtProgram("Tunescout"), {});
        QVERIFY(further);
        QTRY_VERIFY_WITH_TIMEOUT(platform::fileExists(kDatabase), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(windowAnswers(), 20000);
        QVERIFY(further->running());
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
        int previews = 0;
        store::ListMusicOfQuery(id, store::kPreview, [&](const store::MusicRow& row) {
            previews += row.musicId.ends_with("/music/Blue%20Moon.mp3") ? 1 : 0;
            return store::RowAction::Accept;
        });
        QCOMPARE(previews, 1);
        QVERIFY(program->running());
        unsetenv("TUNESCOUT_YOUTUBE_URL");
        unsetenv("TUNESCOUT_GOOGLE_URL");
        setenv("TUNESCOUT_ARCHIVE_URL", "", 1);  // no later start reaches the real services
        setenv("TUNESCOUT_OPENVERSE_URL", "", 1);
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
