// The supervision tick of the main window with stand-in workers that record
// their start: order, spacing, argument, restarts, suspension, the end.

#include "shell_fixture.h"

#include "store/database.h"
#include "store/storage.h"

#include "shell/main_window.h"
#include "window/menu_bar.h"

#include "platform/instance_lock.h"
#include "platform/settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

struct WorkerStart {
    QString name;
    int pid = 0;
    qint64 ms = 0;
    int argumentCount = 0;
    QString argument;
};

// Scaled: first tick after 500 ms, the get worker 200 ms after the query worker, ticks every 1000 ms.
constexpr double kTimeScale = 0.1;

}  // namespace

class SupervisionTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;
    QTemporaryDir modules_;
    QString record_;
    std::unique_ptr<testsupport::TempDevice> device_;
    i18n::LanguageState language_;
    std::unique_ptr<shell::MainWindow> window_;
    std::optional<int> endCode_;

    std::vector<WorkerStart> starts() const {
        std::vector<WorkerStart> all;
        QFile file(record_);
        if (!file.open(QIODevice::ReadOnly))
            return all;
        for (const QByteArray& line : file.readAll().split('\n')) {
            QList<QByteArray> f = line.split('\t');
            if (f.size() == 5)
                all.push_back({f[0], f[1].toInt(), f[2].toLongLong(), f[3].toInt(), QString::fromUtf8(f[4])});
        }
        return all;
    }

private slots:
    void initTestCase() {
        shelltest::isolateRuntimeFolder(runtime_);
        for (const char* name : {"TunescoutQuery", "TunescoutGet"})
            shelltest::copyProgram(shelltest::builtProgram("stand_in_worker"),
                                   modules_.filePath(name).toStdString());
        record_ = runtime_.filePath("starts.txt");
        qputenv("TUNESCOUT_STAND_IN_RECORD", record_.toLocal8Bit());
    }

    void init() {
        QFile::remove(record_);
        shelltest::resetProgramState();
        device_ = std::make_unique<testsupport::TempDevice>();
        shelltest::useDevice(*device_, kTimeScale);
        store::SetInstallFolder("\\Program Files\\Tunescout");
        store::PrepareStore(1);
        QCOMPARE(store::GetDataFolder(), std::string("\\Program Files\\Tunescout"));
        language_ = shelltest::englishLanguage();
        window_ = shell::MainWindow::create(language_, "", modules_.path());
        QVERIFY(window_);
        endCode_.reset();
        window_->setEndOfProgram([this](int code) { endCode_ = code; });
        window_->show();
    }

    void cleanup() {
        window_.reset();
        device_.reset();
    }

    // The query worker first, the get worker about 2000 ms (scaled) later, each
    // with the data folder as its one argument; a running worker is left
    // alone, an ended one starts again on the next tick; destroying the window
    // ends both.
    void ticksKeepBothWorkersRunning() {
        // Both start within the first tick, however late a loaded machine runs its timers.
        std::optional<bool> bothAfterFirstTick;
        connect(&window_->supervisor(), &shell::Supervisor::tickEnded, window_.get(), [&] {
            if (!bothAfterFirstTick)
                bothAfterFirstTick = window_->supervisor().queryWorker() && window_->supervisor().getWorker();
        });
        window_->startSupervision();
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), size_t(2), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(bothAfterFirstTick.has_value(), 10000);
        QVERIFY(*bothAfterFirstTick);
        std::vector<WorkerStart> first = starts();
        QCOMPARE(first[0].name, QString("TunescoutQuery"));
        QCOMPARE(first[1].name, QString("TunescoutGet"));
        for (const WorkerStart& s : first) {
            QCOMPARE(s.argumentCount, 1);
            QCOMPARE(s.argument, QString("\\Program Files\\Tunescout"));
        }
        qint64 gap = first[1].ms - first[0].ms;
        // The get worker's delay is a least time; the process start times are in clock ticks.
        QVERIFY2(gap >= 180, qPrintable(QString::number(gap)));

        // The get worker ends: the next tick starts it again and leaves the
        // running query worker alone.
        kill(first[1].pid, SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), size_t(3), 10000);
        QCOMPARE(starts()[2].name, QString("TunescoutGet"));
        QCOMPARE(window_->supervisor().queryWorker()->pid(), first[0].pid);

        // The query worker ends: the next tick starts only it again.
        kill(first[0].pid, SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), size_t(4), 10000);
        std::vector<WorkerStart> after = starts();
        QCOMPARE(after[3].name, QString("TunescoutQuery"));
        QSignalSpy ticks(&window_->supervisor(), &shell::Supervisor::tickEnded);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 10000);
        QCOMPARE(window_->supervisor().getWorker()->pid(), after[2].pid);
        QCOMPARE(starts().size(), size_t(4));

        // The workers' lock files, which killed workers cannot remove, go with the program.
        std::vector<std::string> lockFiles;
        for (const char* name : {shell::kQueryWorker, shell::kGetWorker}) {
            lockFiles.push_back(*platform::runtimeFolder() + "/" +
                                platform::instanceName(name, store::GetDataFolder()) + ".lock");
            std::ofstream(lockFiles.back()) << "";
        }
        window_.reset();
        QCOMPARE(endCode_, 0);
        for (const std::string& path : lockFiles)
            QVERIFY2(!QFile::exists(QString::fromStdString(path)), path.c_str());
        QVERIFY(shelltest::processGone(after[2].pid));
        // The workers' records went with the window's supervisor; the processes are gone.
        QVERIFY(shelltest::processGone(after[3].pid));
    }

    // Without a database the workers are started all the same, with an empty
    // data folder as their argument.
    void withoutADatabaseATickStartsTheWorkersAnyway() {
        store::CloseDatabase();
        std::filesystem::remove_all(device_->host("\\Program Files\\Tunescout\\dba"));
        store::ResetStorageState();
        std::string file, queryTable, musicTable;
        QVERIFY(!store::GetDatabasePaths(file, queryTable, musicTable));
        window_->startSupervision();
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), size_t(2), 10000);
        QCOMPARE(starts()[0].name, QString("TunescoutQuery"));
        QCOMPARE(starts()[1].name, QString("TunescoutGet"));
        QCOMPARE(starts()[1].argumentCount, 1);
        QCOMPARE(starts()[1].argument, QString());
    }

    void nothingStartsWhileSearchingIsSuspended() {
        window_->supervisor().suspendSearch(true);
        QSignalSpy ticks(&window_->supervisor(), &shell::Supervisor::tickEnded);
        window_->startSupervision();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 10000);
        QVERIFY(starts().empty());
        QVERIFY(!window_->supervisor().queryWorker());

        window_->supervisor().suspendSearch(false);
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), size_t(2), 10000);
    }

    // A worker program that cannot be started is not reported: nothing is
    // shown, and the next tick tries again.
    void aWorkerThatCannotStartIsTriedAgainOnTheNextTick() {
        // The programs are away, as while an update replaces them.
        for (const char* name : {"TunescoutQuery", "TunescoutGet"})
            QVERIFY(QFile::rename(modules_.filePath(name), modules_.filePath(name) + ".away"));
        QSignalSpy ticks(&window_->supervisor(), &shell::Supervisor::tickEnded);
        window_->startSupervision();
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 10000);
        QVERIFY(!window_->supervisor().queryWorker());
        QVERIFY(!window_->supervisor().getWorker());
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible() || widget == window_.get(), qPrintable(widget->objectName()));

        for (const char* name : {"TunescoutQuery", "TunescoutGet"})
            QVERIFY(QFile::rename(modules_.filePath(name) + ".away", modules_.filePath(name)));
        QTRY_COMPARE_WITH_TIMEOUT(starts().size(), size_t(2), 10000);
        QVERIFY(window_->supervisor().queryWorker());
        QVERIFY(window_->supervisor().getWorker());
    }

    // The tick never waits on the window's thread: the window answers between
    // the query worker's start and the get worker's.
    void theWindowKeepsAnsweringDuringTheTick() {
        bool answeredBeforeGet = false;
        window_->supervisor().tick();
        QVERIFY(window_->supervisor().queryWorker());
        QVERIFY(!window_->supervisor().getWorker());
        QTimer::singleShot(0, [&] {
            window::findMenuCommand(window_->menuBar(), shell::kHideCommand)->trigger();
            answeredBeforeGet = window_->isMinimized() && !window_->supervisor().getWorker();
        });
        QTRY_VERIFY_WITH_TIMEOUT(window_->supervisor().getWorker(), 10000);
        QVERIFY(answeredBeforeGet);
    }
};

QTEST_MAIN(SupervisionTest)
#include "supervision_test.moc"
