// The whole road in the desktop program, with the real workers and the fake
// web service: a search typed into the search dialog is found by the query
// worker, its copies are filed by the get worker, and the results dialog
// shows and plays them.

#include "copy_names.h"
#include "ui_fixture.h"

#include "ui/control_ids.h"
#include "ui/located_music.h"
#include "ui/playback.h"
#include "ui/ui_state.h"

#include "fake_web.h"
#include "platform/device_fs.h"
#include "shell/supervision.h"
#include "store/store.h"

#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <map>

using window::TemplateDialog;
namespace search = ui::search_controls;
namespace results = ui::results_controls;
using uitest::click;
using uitest::clickLine;
using uitest::listLines;

namespace {

// The longest a polling wait may last, not a fixed pause: each wait ends as soon as its value
// matches.
constexpr int kWorkerTimeoutMs = 60000;

// Gives n bytes, "ID3\x04" and then n - 4 filler bytes, so 100 means 4 + 96. n must be at least 4,
// because the subtraction is unsigned and would wrap.
std::string mediaBytes(size_t n) { return std::string("ID3\x04", 4) + std::string(n - 4, '\x55'); }

// The two real workers side by side, as they are installed beside the program.
class WorkerFolder {
public:
    // The build puts the workers in separate folders, query and get; the links bring them together
    // under the one path the supervisor is given.
    WorkerFolder() : folder_(testsupport::makeTempFolder("tunescout-workers")) {
        std::filesystem::create_symlink(testsupport::buildDir() + "/query/TunescoutQuery", folder_ + "/TunescoutQuery");
        std::filesystem::create_symlink(testsupport::buildDir() + "/get/TunescoutGet", folder_ + "/TunescoutGet");
    }
    // Removing the tree deletes the links themselves and leaves the built programs they point to.
    ~WorkerFolder() { testsupport::removeTree(folder_); }
    const std::string& path() const { return folder_; }

private:
    std::string folder_;
};

}  // namespace

// The tests set environment variables and do not restore them, so each test sets all those it
// relies on.
class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode moves Qt's standard paths to separate locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aSearchTypedInTheDialogIsFoundFiledShownAndPlayed() {
        uitest::UiFixture fx;
        testsupport::FakeWeb web;
        web.write("google/search/blue+moon/1.txt", "@BASE@/music/\n");
        web.write("files/music/Blue Moon.mp3", mediaBytes(5000));
        web.write("files/music/blue moon live.mp3", mediaBytes(3000));
        web.write("files/music/Sky.mp3", mediaBytes(100));
        web.write("youtube/results/blue+moon/1.tsv", "vidblue\t0:06\tBlue Moon video\tA video\n");
        web.write("youtube/video/vidblue", "/videos/vidblue.flv\n");
        web.write("files/videos/vidblue.flv", mediaBytes(9000));

        // The workers inherit the device and the services.
        setenv("TUNESCOUT_DEVICE_ROOT", fx.device().root().c_str(), 1);
        setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
        setenv("TUNESCOUT_TIME_SCALE", "0", 1);
        setenv("TUNESCOUT_YOUTUBE_URL", web.base().c_str(), 1);
        setenv("TUNESCOUT_GOOGLE_URL", web.base().c_str(), 1);
        setenv("TUNESCOUT_ARCHIVE_URL", web.base().c_str(), 1);
        setenv("TUNESCOUT_OPENVERSE_URL", web.base().c_str(), 1);
        WorkerFolder workers;
        // Declared last, so it is destroyed first, while the worker links, the web service and the
        // device still exist.
        shell::Supervisor supervisor(QString::fromStdString(workers.path()));

        // A failed check inside the lambda returns from the lambda only, so the code after this
        // call still runs.
        fx.driveSearchDialog(supervisor, [&](TemplateDialog& d) {
            QTest::keyClicks(d.control(search::kEntryBox), "Blue Moon");
            click(d, search::kSearchButton);
            QCOMPARE(listLines(d, search::kSavedQueries), QStringList({"All   (0) : blue moon", ""}));
            // Started only after the count of 0 was checked, since a running worker could already
            // have raised it.
            supervisor.start(0);
            // The 3 are the two Blue Moon music files and the video; Sky.mp3 does not match the
            // search.
            QTRY_COMPARE_WITH_TIMEOUT(d.listText(search::kSavedQueries, 0), QString("All   (3) : blue moon"),
                                      kWorkerTimeoutMs);
            clickLine(d, search::kSavedQueries, 0);
            QVERIFY(fx.state().currentQuery > 0);
            click(d, ui::kCloseButton);
        });

        QStringList titles;
        fx.driveResultsDialog([&](TemplateDialog& d) {
            titles = listLines(d, results::kLocatedList);
            // Three items and the blank line that ends the list make 4.
            QCOMPARE(titles.size(), 4);
            QVERIFY(titles.contains("Blue Moon video"));
            // An empty Preview list is looked at every tick: filed copies show on their own.
            click(d, results::kPreviewRadio);
            // The blank line counts too, so 2 lines mean that at least one filed copy is shown.
            QTRY_VERIFY_WITH_TIMEOUT(d.listCount(results::kLocatedList) >= 2, kWorkerTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(fx.sql("SELECT COUNT(*) FROM Music WHERE Preview = 2;"), std::string("3"),
                                      kWorkerTimeoutMs);
            // The list may have been filled when only some copies were filed. Choosing the view
            // again after all three are there must give the same lines, in the same order, as
            // before.
            click(d, results::kPreviewRadio);
            QCOMPARE(listLines(d, results::kLocatedList), titles);

            clickLine(d, results::kLocatedList, 0);
            clickLine(d, results::kLocatedList, 0);
            QCOMPARE(fx.opened().targets.size(), 1);
            ui::LocatedMusic first = fx.state().locatedMusic.GetMusicListEntry(0).value();
            // The expected path is worked out from the list entry, apart from the dialog; 2 stands
            // for the preview copy.
            std::string path = ui::MediaFilePath(2, first.musicId, first.description).value();
            QCOMPARE(fx.opened().targets.front(), QString::fromStdString(platform::hostPath(path)));
            QVERIFY(QFile::exists(fx.opened().targets.front()));
        });
        supervisor.stopAndTerminateWorkers();
    }

    // Jamendo's download addresses carry no extension: the type Openverse
    // named gives the copy its name, and playback finds it by the same row.
    void anOpenverseFileWithoutExtensionIsFiledFoundAndPlayed() {
        uitest::UiFixture fx;
        testsupport::FakeWeb web;
        // The types differ in case, "mp3" and "MP3", yet both rows must end up with the
        // description "mp3" below.
        web.write("openverse/search/blue moon/1.tsv",
                  "/download/track/1234/mp32/\tBlue Moon\tAnn\tmp3\t4000\n"
                  "/storage/?trackid=5678&format=mp31\tMoon River\tBo\tMP3\t6000\n");
        // The map sorts by address, "/download" before "/storage", so begin() is the 4000-byte
        // file and rbegin() the 6000-byte one. Other addresses could swap them. The keys also
        // serve to look up each copy's bytes by its music id at the end.
        const std::map<std::string, std::string> served = {
            {web.base() + "/download/track/1234/mp32/", mediaBytes(4000)},
            {web.base() + "/storage/?trackid=5678&format=mp31", mediaBytes(6000)}};
        // A file at a folder's place is served for the address with or without its final "/".
        web.write("files/download/track/1234/mp32", served.begin()->second);
        web.write("files/storage", served.rbegin()->second);

        setenv("TUNESCOUT_DEVICE_ROOT", fx.device().root().c_str(), 1);
        setenv("TUNESCOUT_STORAGE_CARDS", "", 1);
        setenv("TUNESCOUT_TIME_SCALE", "0", 1);
        for (const char* service : {"TUNESCOUT_YOUTUBE_URL", "TUNESCOUT_GOOGLE_URL", "TUNESCOUT_ARCHIVE_URL",
                                    "TUNESCOUT_OPENVERSE_URL"})
            setenv(service, web.base().c_str(), 1);
        // Saved directly in place of using the search dialog, and asking for full copies, which is
        // why the wait below looks at the Full column.
        int queryId = fx.saveQuery("blue moon", 1, store::kFull);
        WorkerFolder workers;
        shell::Supervisor supervisor(QString::fromStdString(workers.path()));
        supervisor.start(0);
        QTRY_COMPARE_WITH_TIMEOUT(fx.sql("SELECT COUNT(*) FROM Music WHERE Full = 2;"), std::string("2"),
                                  kWorkerTimeoutMs);
        // With the workers stopped, nothing they do can change the rows or files during the checks
        // that follow.
        supervisor.stopAndTerminateWorkers();

        // The entries read by index below come from this listing, so it has to run first.
        QCOMPARE(fx.state().locatedMusic.ListLocatedMusic(queryId, store::kFull), size_t{2});
        for (int index = 0; index < 2; ++index) {
            ui::LocatedMusic entry = fx.state().locatedMusic.GetMusicListEntry(index).value();
            QCOMPARE(QString::fromStdString(entry.description), QString("mp3"));
            fx.state().playback.PlayMediaFile(store::kFull, entry.musicId, entry.description);
            // Each playback must open exactly one more target: 1 after the first entry, 2 after
            // the second.
            QCOMPARE(fx.opened().targets.size(), index + 1);
            std::string opened = fx.opened().targets.back().toStdString();
            // The part after the last "/" must be the digest of the whole address, query text
            // included, with the extension taken from the row's type.
            QCOMPARE(QString::fromStdString(opened.substr(opened.rfind('/') + 1)),
                     QString::fromStdString(uitest::md4Hex(entry.musicId) + ".mp3"));
            QFile copy(fx.opened().targets.back());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            // Comparing with the bytes served for this very address also shows that the two copies
            // were not exchanged. at() throws if the music id is not one of the served addresses.
            QVERIFY(copy.readAll().toStdString() == served.at(entry.musicId));
        }
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
