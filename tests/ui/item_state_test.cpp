// Each located item's state in the results list: the state worked out from
// the item's flags, its recorded failures and its files; the lines' icons and
// accessible descriptions; and states changing in place while the lines, the
// selection and the delete target stay.

#include "ui_fixture.h"

#include "ui/control_ids.h"
#include "ui/located_music_model.h"
#include "ui/ui_state.h"

#include "copies/copy_files.h"
#include "copies/item_state.h"
#include "store/query_records.h"
#include "store/retrieval_attempts.h"
#include "store/store.h"
#include "window/template_dialog.h"

#include <QAccessible>
#include <QListView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/time.h>

using window::TemplateDialog;
using namespace ui::results_controls;
using copies::ItemStateKind;

Q_DECLARE_METATYPE(copies::ItemStateKind)

namespace {

constexpr std::int64_t kNow = 1'800'000'000'000;

std::optional<store::RetrievalAttempt> failures(int count, int httpStatus, std::uint32_t platformError = 0) {
    if (count == 0)
        return std::nullopt;
    store::RetrievalAttempt a;
    a.failures = count;
    a.outcome = store::RetrievalOutcome::Failed;
    a.resultCode = platformError ? 5 : 0;
    a.platformError = platformError;
    a.httpStatus = httpStatus;
    return a;
}

// The model behind the located-music list of an open results dialog.
ui::LocatedMusicModel& modelOf(TemplateDialog& dialog) {
    auto* model = qobject_cast<ui::LocatedMusicModel*>(dialog.listView(kLocatedList)->model());
    if (!model)
        qFatal("the located-music list shows no item model");
    return *model;
}

QImage picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// Where the get worker writes an item's download before filing it: the copy's
// name and its kind, straight in the data folder.
std::filesystem::path downloadPath(const std::string& copyPath, bool full = false) {
    std::filesystem::path copy(copyPath);
    return copy.parent_path().parent_path() / (copy.filename().string() + (full ? ".full.part" : ".preview.part"));
}

void writeFile(const std::filesystem::path& path, size_t bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

}  // namespace

class ItemStateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::UiFixture> fx;

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { fx = std::make_unique<uitest::UiFixture>(); }
    void cleanup() { fx.reset(); }

    // The state from the flags, failures and file facts, in every view.
    void computesTheState_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("domain");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("previewTime");
        QTest::addColumn<int>("preview");  // flags: 0 not wanted, 1 wanted, 2 retrieved
        QTest::addColumn<int>("full");
        QTest::addColumn<int>("previewFailures");
        QTest::addColumn<int>("fullFailures");
        QTest::addColumn<bool>("previewFiled");
        QTest::addColumn<bool>("fullFiled");
        QTest::addColumn<qint64>("previewDownload");  // bytes written so far; -1: no download
        QTest::addColumn<qint64>("fullDownload");
        QTest::addColumn<ItemStateKind>("kind");
        QTest::addColumn<int>("copy");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("failureCount");

        using K = ItemStateKind;
        // view, domain, length, preview time, P, F, P fails, F fails, P filed, F filed, P download, F download -> state
        QTest::newRow("nothing wanted: a link only") << 1 << 0 << 200 << 6 << 0 << 0 << 0 << 0 << false << false
                                                     << qint64(-1) << qint64(-1) << K::LinkOnly << 0 << -1 << 0;
        QTest::newRow("stray downloads of unwanted copies are none")
            << 1 << 1 << 5000 << 6 << 0 << 0 << 0 << 0 << false << false << qint64(100) << qint64(100) << K::LinkOnly << 0 << -1 << 0;
        QTest::newRow("preview wanted") << 1 << 0 << 200 << 6 << 1 << 0 << 0 << 0 << false << false << qint64(-1) << qint64(-1)
                                        << K::Wanted << 2 << -1 << 0;
        QTest::newRow("full copy of a web file half written")
            << 1 << 1 << 5000 << 6 << 0 << 1 << 0 << 0 << false << false << qint64(-1) << qint64(2500) << K::Retrieving << 3 << 50
            << 0;
        QTest::newRow("preview of a web file: its share of the size")
            << 2 << 1 << 1000000 << 6 << 1 << 0 << 0 << 0 << false << false << qint64(30000) << qint64(-1) << K::Retrieving << 2
            << 50 << 0;
        QTest::newRow("past the expected size stays below done")
            << 2 << 1 << 1000000 << 6 << 1 << 0 << 0 << 0 << false << false << qint64(64096) << qint64(-1) << K::Retrieving << 2
            << 99 << 0;
        QTest::newRow("a video's size is unknown beforehand")
            << 1 << 0 << 200 << 6 << 1 << 0 << 0 << 0 << false << false << qint64(4096) << qint64(-1) << K::Retrieving << 2 << -1
            << 0;
        QTest::newRow("a web file of unknown size") << 3 << 1 << 0 << 6 << 0 << 1 << 0 << 0 << false << false
                                                    << qint64(-1) << qint64(4096) << K::Retrieving << 3 << -1 << 0;
        QTest::newRow("failing") << 1 << 1 << 5000 << 6 << 1 << 0 << 3 << 0 << false << false << qint64(-1) << qint64(-1)
                                 << K::Failing << 2 << -1 << 3;
        QTest::newRow("failing, but being tried again") << 1 << 1 << 5000 << 6 << 1 << 0 << 3 << 0 << false << false
                                                        << qint64(150) << qint64(-1) << K::Retrieving << 2 << 50 << 0;
        QTest::newRow("failures of a copy no longer wanted do not count")
            << 1 << 1 << 5000 << 6 << 2 << 0 << 3 << 0 << true << false << qint64(-1) << qint64(-1) << K::Retrieved << 2 << -1 << 0;
        QTest::newRow("preview retrieved") << 2 << 0 << 200 << 6 << 2 << 0 << 0 << 0 << true << false << qint64(-1) << qint64(-1)
                                           << K::Retrieved << 2 << -1 << 0;
        QTest::newRow("preview marked retrieved, its file gone")
            << 2 << 0 << 200 << 6 << 2 << 0 << 0 << 0 << false << false << qint64(-1) << qint64(-1) << K::CopyMissing << 2 << -1
            << 0;
        QTest::newRow("Full view speaks of the full copy only")
            << 3 << 0 << 200 << 6 << 1 << 2 << 2 << 0 << false << true << qint64(-1) << qint64(-1) << K::Retrieved << 3 << -1 << 0;
        QTest::newRow("Preview view: an unwanted preview is a link only")
            << 2 << 0 << 200 << 6 << 0 << 2 << 0 << 0 << false << true << qint64(-1) << qint64(-1) << K::LinkOnly << 0 << -1 << 0;
        QTest::newRow("Links: the wanted full copy before the retrieved preview")
            << 1 << 0 << 200 << 6 << 2 << 1 << 0 << 0 << true << false << qint64(-1) << qint64(-1) << K::Wanted << 3 << -1 << 0;
        QTest::newRow("Links: a failing preview before a retrieved full copy")
            << 1 << 0 << 200 << 6 << 1 << 2 << 1 << 0 << false << true << qint64(-1) << qint64(-1) << K::Failing << 2 << -1 << 1;
        QTest::newRow("Links: both retrieved, the full copy") << 1 << 0 << 200 << 6 << 2 << 2 << 0 << 0 << true
                                                              << true << qint64(-1) << qint64(-1) << K::Retrieved << 3 << -1 << 0;
        QTest::newRow("Links: a missing copy before a retrieved one")
            << 1 << 0 << 200 << 6 << 2 << 2 << 0 << 0 << false << true << qint64(-1) << qint64(-1) << K::CopyMissing << 2 << -1
            << 0;
        QTest::newRow("both wanted, the preview being written")
            << 1 << 1 << 5000 << 10 << 1 << 1 << 0 << 0 << false << false << qint64(250) << qint64(-1) << K::Retrieving << 2 << 50
            << 0;
        QTest::newRow("both wanted, Full view: the full copy waits")
            << 3 << 1 << 5000 << 10 << 1 << 1 << 0 << 0 << false << false << qint64(250) << qint64(-1) << K::Wanted << 3 << -1 << 0;
        // The preview waits out its back-off while the full copy is fetched: the
        // full copy's own download speaks, whatever the preview's state.
        QTest::newRow("the full copy written while the preview waits after failures")
            << 1 << 1 << 5000 << 6 << 1 << 1 << 3 << 0 << false << false << qint64(-1) << qint64(2500)
            << K::Retrieving << 3 << 50 << 0;
        QTest::newRow("both written at once: the full copy")
            << 1 << 1 << 5000 << 6 << 1 << 1 << 0 << 0 << false << false << qint64(150) << qint64(1000)
            << K::Retrieving << 3 << 20 << 0;
        QTest::newRow("both written, Preview view: the preview's own download")
            << 2 << 1 << 5000 << 6 << 1 << 1 << 0 << 0 << false << false << qint64(150) << qint64(1000)
            << K::Retrieving << 2 << 50 << 0;
        QTest::newRow("a full download while only the preview is wanted is none")
            << 1 << 1 << 5000 << 6 << 1 << 0 << 0 << 0 << false << false << qint64(-1) << qint64(2500)
            << K::Wanted << 2 << -1 << 0;
    }
    void computesTheState() {
        QFETCH(int, view);
        QFETCH(int, domain);
        QFETCH(int, length);
        QFETCH(int, previewTime);
        QFETCH(int, preview);
        QFETCH(int, full);
        QFETCH(int, previewFailures);
        QFETCH(int, fullFailures);
        QFETCH(bool, previewFiled);
        QFETCH(bool, fullFiled);
        QFETCH(qint64, previewDownload);
        QFETCH(qint64, fullDownload);
        QFETCH(ItemStateKind, kind);
        QFETCH(int, copy);
        QFETCH(int, percent);
        QFETCH(int, failureCount);

        store::ItemCopies item{7, domain, length, previewTime, preview, full, failures(previewFailures, 403),
                               failures(fullFailures, 404)};
        copies::ItemFileFacts files{previewFiled, fullFiled, std::nullopt, std::nullopt};
        if (previewDownload >= 0)
            files.previewDownloadBytes = static_cast<std::uint64_t>(previewDownload);
        if (fullDownload >= 0)
            files.fullDownloadBytes = static_cast<std::uint64_t>(fullDownload);
        copies::ItemState state = copies::ComputeItemState(view, item, files);
        QCOMPARE(state.kind, kind);
        QCOMPARE(state.copy, copy);
        QCOMPARE(state.percent, percent);
        QCOMPARE(state.failures, failureCount);
        QCOMPARE(!state.reason.has_value(), failureCount == 0);
    }

    // The size a copy will have, as the fetch cuts it.
    void expectsTheSizeTheWorkerKeeps_data() {
        QTest::addColumn<int>("domain");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("previewTime");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("expected");  // -1: unknown
        QTest::newRow("preview of 5,000,000 bytes for 30") << 1 << 5000000 << 30 << 2 << qint64(1500000);
        QTest::newRow("full copy: the whole file") << 1 << 5000000 << 30 << 3 << qint64(5000000);
        QTest::newRow("preview without a preview time: no cut") << 1 << 5000000 << 0 << 2 << qint64(5000000);
        QTest::newRow("preview of more than the whole") << 1 << 5000000 << 150 << 2 << qint64(5000000);
        QTest::newRow("size unknown") << 1 << 0 << 30 << 2 << qint64(-1);
        QTest::newRow("a video's length is seconds") << 0 << 200 << 30 << 2 << qint64(-1);
    }
    void expectsTheSizeTheWorkerKeeps() {
        QFETCH(int, domain);
        QFETCH(int, length);
        QFETCH(int, previewTime);
        QFETCH(int, kind);
        QFETCH(qint64, expected);
        store::ItemCopies item{1, domain, length, previewTime, 1, 1, std::nullopt, std::nullopt};
        std::optional<std::uint64_t> bytes = copies::ExpectedCopyBytes(item, kind);
        QCOMPARE(bytes ? static_cast<qint64>(*bytes) : qint64(-1), expected);
    }

    // The files looked at: a download only while a copy is wanted and only
    // while it is being written; a filed copy only where it is marked retrieved.
    void readsTheFilesTheFlagsPointAt() {
        int query = fx->saveQuery("files");
        int id = fx->addItem(query, "vidFacts");
        std::string previewCopy = fx->copyHostPath(id, 2);
        std::filesystem::path download = downloadPath(previewCopy);
        std::filesystem::path fullDownload = downloadPath(previewCopy, true);
        writeFile(previewCopy, 10);
        writeFile(download, 300);
        writeFile(fullDownload, 700);
        copies::ItemFiles files = copies::ItemFileNames().filesOf(0, "vidFacts", " ");
        QCOMPARE(files.preview, previewCopy);
        QCOMPARE(files.previewDownload, download.string());
        QCOMPARE(files.fullDownload, fullDownload.string());

        auto facts = [&](int preview, int full, std::int64_t now) {
            return copies::ReadItemFileFacts(files, store::ItemCopies{id, 0, 0, 6, preview, full, {}, {}}, now);
        };
        std::int64_t now = copies::NowMs();
        copies::ItemFileFacts wanted = facts(1, 0, now);
        QCOMPARE(wanted.previewDownloadBytes, std::optional<std::uint64_t>(300));
        QVERIFY(!wanted.fullDownloadBytes);
        QVERIFY(!wanted.previewFiled);
        copies::ItemFileFacts retrieved = facts(2, 0, now);
        QVERIFY(retrieved.previewFiled && !retrieved.fullFiled && !retrieved.previewDownloadBytes);
        QVERIFY(!facts(0, 0, now).previewDownloadBytes);
        // Each wanted copy has a download of its own.
        copies::ItemFileFacts fullWanted = facts(2, 1, now);
        QCOMPARE(fullWanted.fullDownloadBytes, std::optional<std::uint64_t>(700));
        QVERIFY(!fullWanted.previewDownloadBytes);
        // A download left over from a transfer that ended long ago is none.
        QVERIFY(!facts(1, 0, now + copies::kDownloadStaleMs + 1000).previewDownloadBytes);

        // A folder's listing answers for its copies in place of a look at each.
        std::string previewFolder = copies::ItemFileNames().copyFolder(2);
        std::optional<copies::FolderListing> listing = copies::ListFolder(previewFolder, 10);
        QVERIFY(listing && listing->count(files.name) == 1);
        store::ItemCopies retrievedItem{id, 0, 0, 6, 2, 0, {}, {}};
        QVERIFY(copies::ReadItemFileFacts(files, retrievedItem, now, &*listing).previewFiled);
        copies::FolderListing without;
        QVERIFY(!copies::ReadItemFileFacts(files, retrievedItem, now, &without).previewFiled);
        // A folder holding more entries than asked for is not read.
        writeFile(std::filesystem::path(previewFolder) / "other.flv", 1);
        QVERIFY(!copies::ListFolder(previewFolder, 1));
        QVERIFY(copies::ListFolder(previewFolder, 2));
    }

    // A folder counts as changed on the first look, when its time moved, and
    // while its time is recent; a settled, unchanged folder does not.
    void aFolderWatchSeesFilesComeAndGo() {
        std::filesystem::path folder = std::filesystem::path(fx->copyHostPath(fx->addItem(fx->saveQuery("w"), "v"), 2))
                                           .parent_path();
        std::filesystem::create_directories(folder);
        auto settle = [&folder] {
            std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() -
                                                         std::chrono::minutes(10));
        };
        settle();
        copies::FolderWatch watch(folder.string());
        std::int64_t now = copies::NowMs();
        QVERIFY(watch.changed(now));
        QVERIFY(!watch.changed(now));
        writeFile(folder / "new.flv", 1);
        QVERIFY(watch.changed(copies::NowMs()));
        // Still recent: a change within the same clock tick could hide behind it.
        QVERIFY(watch.changed(copies::NowMs()));
        settle();
        QVERIFY(watch.changed(copies::NowMs()));  // its time moved
        QVERIFY(!watch.changed(copies::NowMs()));
        std::filesystem::remove(folder / "new.flv");
        QVERIFY(watch.changed(copies::NowMs()));
        QVERIFY(copies::FolderWatch("").changed(now));
    }

    // Every state has an icon of its own and words that say it; the line's
    // text and accessible name stay the title.
    void linesShowTheirStateByIconAndDescription() {
        int query = fx->saveQuery("states");
        fx->state().currentQuery = query;
        store::ExecuteStatement("BEGIN;");
        int linkOnly = fx->addItem(query, "vidLink", "link only");
        int wanted = fx->addItem(query, "vidWanted", "wanted");
        int retrieving = fx->addItem(query, "http://h/r.mp3", "retrieving", 4000, 1);
        int retrieved = fx->addItem(query, "vidRetrieved", "retrieved");
        int missing = fx->addItem(query, "vidMissing", "missing");
        int failing = fx->addItem(query, "vidFailing", "failing");
        int notConnecting = fx->addItem(query, "vidNoConnect", "no connection");
        auto setFlags = [](int id, int preview, int full) {
            store::ExecuteStatement("UPDATE Music SET Preview = " + std::to_string(preview) + ", Full = " +
                                    std::to_string(full) + " WHERE Id = " + std::to_string(id) + ";");
        };
        setFlags(wanted, 1, 0);
        setFlags(retrieving, 1, 0);
        setFlags(failing, 0, 1);
        setFlags(notConnecting, 1, 0);
        fx->retrieve(retrieved, 2);
        fx->retrieve(missing, 3, false);
        store::ExecuteStatement("COMMIT;");
        // The items' preview time is 6: 6 % of 4000 bytes is the preview, 120 of them are written.
        writeFile(downloadPath(fx->copyHostPath(retrieving, 2)), 120);
        store::RetrievalAttempt refused{query, failing, 3, 0, store::RetrievalOutcome::Failed, 0, 0, 403, kNow};
        store::RecordRetrievalFailure(refused);
        store::RecordRetrievalFailure(refused);
        store::RetrievalAttempt noConnection{query, notConnecting, 2, 0, store::RetrievalOutcome::Failed,
                                             5,     12029,         0, kNow};
        store::RecordRetrievalFailure(noConnection);

        struct Expected {
            QString title;
            ItemStateKind kind;
            QString words;
        };
        const std::vector<Expected> expected{
            {"link only", ItemStateKind::LinkOnly, "Link only"},
            {"wanted", ItemStateKind::Wanted, "Preview: wanted"},
            {"retrieving", ItemStateKind::Retrieving, "Preview: retrieving, 50 % done"},
            {"retrieved", ItemStateKind::Retrieved, "Preview: retrieved"},
            {"missing", ItemStateKind::CopyMissing, "Full: copy missing"},
            {"failing", ItemStateKind::Failing, "Full: failing, attempts: 2, last: HTTP 403"},
            {"no connection", ItemStateKind::Failing, "Preview: failing, attempts: 1, last: could not connect"},
        };
        Q_UNUSED(linkOnly);

        fx->driveResultsDialog([&](TemplateDialog& d) {
            ui::LocatedMusicModel& model = modelOf(d);
            QCOMPARE(d.listCount(kLocatedList), int(expected.size()) + 1);
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(d.listView(kLocatedList));
            QVERIFY(list);
            QSet<size_t> pictures;
            for (int row = 0; row < int(expected.size()); ++row) {
                const Expected& e = expected[size_t(row)];
                QModelIndex line = model.index(row);
                QCOMPARE(line.data(Qt::DisplayRole).toString(), e.title);
                QCOMPARE(line.data(Qt::AccessibleTextRole).toString(), e.title);
                QCOMPARE(line.data(Qt::AccessibleDescriptionRole).toString(), e.words);
                QCOMPARE(model.state(row).kind, e.kind);
                QImage icon = picture(line.data(Qt::DecorationRole).value<QIcon>());
                QVERIFY2(!icon.isNull(), qPrintable(e.title));
                QCOMPARE(icon, picture(ui::itemStateIcon(e.kind)));
                pictures.insert(qHashBits(icon.constBits(), size_t(icon.sizeInBytes())));
                // What a screen reader reads of the line.
                QAccessibleInterface* cell = list->child(row);
                QVERIFY(cell);
                QCOMPARE(cell->text(QAccessible::Name), e.title);
                QCOMPARE(cell->text(QAccessible::Description), e.words);
            }
            // Six states, six different pictures (the two failing lines share one).
            QCOMPARE(pictures.size(), qsizetype(6));
            QModelIndex blank = model.index(int(expected.size()));
            QCOMPARE(blank.data(Qt::DisplayRole).toString(), QString());
            QVERIFY(blank.data(Qt::DecorationRole).isNull());
            QCOMPARE(d.listData(kLocatedList, int(expected.size())), qint64(-1));

            // The selected item's state in words, under its length.
            uitest::clickLine(d, kLocatedList, 5);
            QCOMPARE(d.controlText(kStateText), expected[5].words);
            uitest::clickLine(d, kLocatedList, 0);
            QCOMPARE(d.controlText(kStateText), QString("Link only"));
        });
    }

    // A copy appearing and going changes its line's state in place: no line
    // is rebuilt, only the changed line reports, and the selection and the
    // delete target stay on the line the user chose.
    void statesChangeInPlace() {
        int query = fx->saveQuery("in place");
        fx->state().currentQuery = query;
        store::ExecuteStatement("BEGIN;");
        std::vector<int> ids;
        for (int i = 0; i < 5; ++i)
            ids.push_back(fx->addItem(query, "vidPlace" + std::to_string(i), "item " + std::to_string(i)));
        store::ExecuteStatement("COMMIT;");
        fx->retrieve(ids[1], 2);
        fx->retrieve(ids[3], 2, false);  // marked, but its copy is not there yet
        std::string copy = fx->copyHostPath(ids[3], 2);

        fx->driveResultsDialog([&](TemplateDialog& d) {
            ui::LocatedMusicModel& model = modelOf(d);
            QCOMPARE(model.state(3).kind, ItemStateKind::CopyMissing);
            uitest::clickLine(d, kLocatedList, 2);
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
            QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

            writeFile(copy, 10);
            QTRY_COMPARE(model.state(3).kind, ItemStateKind::Retrieved);
            QCOMPARE(changed.size(), 1);
            QCOMPARE(changed[0][0].toModelIndex().row(), 3);
            QCOMPARE(changed[0][1].toModelIndex().row(), 3);
            QCOMPARE(model.index(3).data(Qt::AccessibleDescriptionRole).toString(), QString("Preview: retrieved"));

            std::filesystem::remove(copy);
            QTRY_COMPARE(model.state(3).kind, ItemStateKind::CopyMissing);
            QCOMPARE(changed.size(), 2);

            QCOMPARE(resets.size(), 0);
            QCOMPARE(removed.size(), 0);
            QCOMPARE(d.listCurrent(kLocatedList), 2);
            QCOMPARE(fx->state().results.selectedPosition, 2);
            QCOMPARE(fx->state().results.deleteTarget, 2);
            // Delete still hides the item the user chose.
            uitest::click(d, kDeleteButton);
            QCOMPARE(fx->sql("SELECT Valid FROM Music WHERE Id = " + std::to_string(ids[2]) + ";"), std::string("0"));
            QCOMPARE(fx->sql("SELECT COUNT(*) FROM Music WHERE Valid = 0;"), std::string("1"));
        });
    }

    // While the preview waits out its back-off after failures, the get worker
    // fetches the full copy: its line says so, never "Preview: retrieving".
    void aFullDownloadShowsWhileThePreviewWaits() {
        int query = fx->saveQuery("back-off");
        fx->state().currentQuery = query;
        int id = fx->addItem(query, "http://h/b.mp3", "backing off", 4000, 1);
        store::ExecuteStatement("UPDATE Music SET Preview = 1, Full = 1 WHERE Id = " + std::to_string(id) + ";");
        store::RecordRetrievalFailure(
            {query, id, 2, 0, store::RetrievalOutcome::Failed, 0, 0, 503, copies::NowMs()});
        fx->driveResultsDialog([&](TemplateDialog& d) {
            ui::LocatedMusicModel& model = modelOf(d);
            auto words = [&model] { return model.index(0).data(Qt::AccessibleDescriptionRole).toString(); };
            QCOMPARE(words(), QString("Preview: failing, attempts: 1, last: HTTP 503"));
            writeFile(downloadPath(fx->copyHostPath(id, 3), true), 1000);
            QTRY_COMPARE(words(), QString("Full: retrieving, 25 % done"));
            QCOMPARE(model.state(0).copy, 3);
        });
    }

    // A catalogue translates the state words, as it does the dialog's texts.
    void aCatalogueTranslatesTheStates() {
        int query = fx->saveQuery("translated");
        fx->state().currentQuery = query;
        int id = fx->addItem(query, "vidTranslated", "translated");
        store::ExecuteStatement("UPDATE Music SET Preview = 1 WHERE Id = " + std::to_string(id) + ";");
        fx->useCatalogue("STRINGS;STRINGTABLE;IDS_STATE_WANTED;131;TEXT=\"%1: gewuenscht\"\r\n"
                         "STRINGS;STRINGTABLE;IDS_STATE_PREVIEW;137;TEXT=\"Vorschau\"\r\n");
        fx->driveResultsDialog([&](TemplateDialog& d) {
            QCOMPARE(modelOf(d).index(0).data(Qt::AccessibleDescriptionRole).toString(), QString("Vorschau: gewuenscht"));
        });
    }

    // The words follow the state of the item whose details are shown, while
    // the list holds it; they appear with the details, not before.
    void theDetailsFollowTheShownItemsState() {
        int query = fx->saveQuery("details");
        fx->state().currentQuery = query;
        int shown = fx->addItem(query, "vidShown", "shown");
        int other = fx->addItem(query, "vidOther", "other");
        fx->retrieve(other, 2);
        fx->driveResultsDialog([&](TemplateDialog& d) {
            // The first line is selected on opening, but no details are shown yet.
            uitest::waitForTimerTicks(d, 2);
            QCOMPARE(d.controlText(kStateText), QString());
            uitest::clickLine(d, kLocatedList, 0);
            QCOMPARE(d.controlText(kStateText), QString("Link only"));
            store::ExecuteStatement("UPDATE Music SET Full = 1 WHERE Id = " + std::to_string(shown) + ";");
            QTRY_COMPARE(d.controlText(kStateText), QString("Full: wanted"));
            // The Preview view lists only the other item, on the selected position:
            // the words stay those of the item the details show.
            uitest::click(d, kPreviewRadio);
            QCOMPARE(uitest::listLines(d, kLocatedList), QStringList({"other", ""}));
            uitest::waitForTimerTicks(d, 2);
            QCOMPARE(d.controlText(kStateText), QString("Full: wanted"));
        });
    }
};

QTEST_MAIN(ItemStateTest)
#include "item_state_test.moc"
