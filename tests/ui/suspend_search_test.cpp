// "Suspend Search" against the main window's supervision, with two stand-in
// workers: checking it ends both at once and keeps the ticks from starting
// them; unchecking it lets the next tick start them again.

#include "ui_fixture.h"

#include "ui/control_ids.h"

#include "shell/supervision.h"

#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <csignal>

using ui::search_controls::kSuspendBox;
using window::TemplateDialog;

namespace {

bool runs(std::optional<platform::Process>& worker) { return worker && worker->running(); }

// True when no process with that id is left (ended and reaped).
bool gone(pid_t pid) { return kill(pid, 0) == -1 && errno == ESRCH; }

}  // namespace

class SuspendSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::UiFixture> fx;

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        fx = std::make_unique<uitest::UiFixture>();
    }
    void cleanup() { fx.reset(); }

    void checkingEndsBothWorkersAndUncheckingLetsTheTickRestartThem() {
        shell::Supervisor supervisor(STANDIN_FOLDER);
        supervisor.start(0);
        QTRY_VERIFY(runs(supervisor.queryWorker()) && runs(supervisor.getWorker()));
        pid_t query = supervisor.queryWorker()->pid();
        pid_t get = supervisor.getWorker()->pid();
        fx->driveSearchDialog(supervisor, [&](TemplateDialog& d) {
            QVERIFY(!d.isChecked(kSuspendBox));
            uitest::click(d, kSuspendBox);
            QVERIFY(supervisor.searchSuspended());
            QVERIFY(!supervisor.queryWorker() && !supervisor.getWorker());
            QVERIFY(gone(query) && gone(get));

            supervisor.tick();
            supervisor.tick();
            QVERIFY2(!supervisor.queryWorker() && !supervisor.getWorker(),
                     "no tick starts a worker while searching is suspended");

            // No tick may come between: the check is about the box alone.
            supervisor.stopAndTerminateWorkers();
            uitest::click(d, kSuspendBox);
            QVERIFY(!supervisor.searchSuspended());
            QVERIFY2(!supervisor.queryWorker(), "unchecking starts nothing itself");
            supervisor.start(0);
            QTRY_VERIFY(runs(supervisor.queryWorker()) && runs(supervisor.getWorker()));
            QVERIFY(supervisor.queryWorker()->pid() != query && supervisor.getWorker()->pid() != get);
        });
        supervisor.stopAndTerminateWorkers();
    }

    // Opening with searching suspended shows the check mark and ends workers
    // started meanwhile.
    void openingWhileSuspendedEndsTheWorkers() {
        shell::Supervisor supervisor(STANDIN_FOLDER);
        supervisor.suspendSearch(true);
        QVERIFY(shell::ensureWorkerRunning(STANDIN_FOLDER, shell::kQueryWorker, supervisor.queryWorker()));
        QVERIFY(shell::ensureWorkerRunning(STANDIN_FOLDER, shell::kGetWorker, supervisor.getWorker()));
        pid_t query = supervisor.queryWorker()->pid();
        fx->driveSearchDialog(supervisor, [&](TemplateDialog& d) {
            QVERIFY(d.isChecked(kSuspendBox));
            QVERIFY(!supervisor.queryWorker() && !supervisor.getWorker());
            QVERIFY(gone(query));
        });
    }
};

QTEST_MAIN(SuspendSearchTest)
#include "suspend_search_test.moc"
