// Playback: where an item's copy is looked for, and when it is handed to the
// desktop (a recorder here).

#include "copy_names.h"
#include "ui_fixture.h"

#include "ui/playback.h"
#include "ui/ui_state.h"

#include "platform/device_fs.h"
#include "store/store.h"

#include <QStandardPaths>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

// Writes a file at a device path, creating its folders.
void writeDeviceFile(const std::string& devicePath) {
    std::filesystem::path host = platform::hostPath(devicePath);
    // Folders that already exist are no error, so several copies can be written into the same
    // folder.
    std::filesystem::create_directories(host.parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the caller goes on. Its text is not checked here.
    std::ofstream(host) << "copy";
}

QString hostOf(const std::string& devicePath) { return QString::fromStdString(platform::hostPath(devicePath)); }

// 73 characters (3 + 70) with a slash, which cannot stand in a file name; the expected name
// therefore comes from videoCopyName.
const std::string kCutId = "a/b" + std::string(70, 'c');

}  // namespace

// Qt Test calls init and cleanup around each test function and each data row, so every one starts
// on a new fixture.
class PlaybackTest : public QObject {
    Q_OBJECT

    std::unique_ptr<uitest::UiFixture> fx;

    // Passes a blank file type and goes through the fixture's one playback object, so consecutive
    // calls in a test share its last started path.
    void play(int view, const std::string& musicId) { fx->state().playback.PlayMediaFile(view, musicId, " "); }

private Q_SLOTS:
    // Test mode moves Qt's standard locations away from the user's own; it is switched on before
    // the first fixture is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { fx = std::make_unique<uitest::UiFixture>(); }
    // Destroys the old fixture before init builds the next; with the assignment in init alone,
    // both would be alive for a moment.
    void cleanup() { fx.reset(); }

    void mediaFilePath_data() {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("musicId");
        QTest::addColumn<QString>("fileType");  // the row's Description
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("path");  // below the data folder; "" when there is none
        // The trailing slash leaves the address without an extension; it is part of the text that
        // is digested.
        const std::string download = "http://h.example/download/track/7/mp32/";
        QTest::newRow("a video in Preview") << 2 << "abc123" << " " << true << "\\Preview\\abc123.flv";
        QTest::newRow("a video in Full") << 3 << "abc123" << " " << true << "\\Full\\abc123.flv";
        QTest::newRow("any other view is Full") << 4 << "abc123" << " " << true << "\\Full\\abc123.flv";
        QTest::newRow("a web file by its digest")
            << 2 << "http://h/blue moon.wma" << " " << true
            << QString::fromStdString("\\Preview\\" + uitest::md4Hex("http://h/blue moon.wma") + ".wma");
        QTest::newRow("the address's own extension before the row's type")
            << 2 << "http://h/blue moon.wma" << "mp3" << true
            << QString::fromStdString("\\Preview\\" + uitest::md4Hex("http://h/blue moon.wma") + ".wma");
        QTest::newRow("a download address without extension by the row's type")
            << 3 << QString::fromStdString(download) << "mp3" << true
            << QString::fromStdString("\\Full\\" + uitest::md4Hex(download) + ".mp3");
        // No file is written, so \Preview\abc123.flv is not there and a name from the digest of
        // the id is expected instead. The dot stays although no extension follows, and the
        // description is not taken for one.
        QTest::newRow("a missing video is sought under the web name, here without extension")
            << 2 << "abc123" << "A video" << false
            << QString::fromStdString("\\Preview\\" + uitest::md4Hex("abc123") + ".");
        QTest::newRow("a video id the get worker cut and blanked")
            << 2 << QString::fromStdString(kCutId) << " " << true
            << QString::fromStdString("\\Preview\\" + uitest::videoCopyName(kCutId));
        QTest::newRow("links have no file") << 1 << "abc123" << " " << false << "";
        // After the last dot stands /x, which holds a separator, so there is no result although
        // view 2 does have files.
        QTest::newRow("an extension holding a separator names no file")
            << 2 << "http://h/a.mp3/../../x" << " " << false << "";
        QTest::newRow("nor does a download address without a known type")
            << 2 << QString::fromStdString(download) << "../x" << false << "";
    }

    void mediaFilePath() {
        QFETCH(int, view);
        QFETCH(QString, musicId);
        QFETCH(QString, fileType);
        QFETCH(bool, fileExists);
        QFETCH(QString, path);
        std::string expected = fx->dataFolder() + path.toStdString();
        // Must come before the lookup: for a video id the answer depends on whether the file
        // exists.
        if (fileExists)
            writeDeviceFile(expected);
        std::optional<std::string> found = ui::MediaFilePath(view, musicId.toStdString(), fileType.toStdString());
        // An empty path in the row stands for no result at all; expected is then just the data
        // folder and is not compared.
        QCOMPARE(found.has_value(), !path.isEmpty());
        if (found)
            QCOMPARE(QString::fromStdString(*found), QString::fromStdString(expected));
    }

    void withoutADatabaseThePathsLieAtTheRoot() {
        // After the reset no data folder is put in front, so the path starts at \Preview.
        store::ResetStorageState();
        QCOMPARE(QString::fromStdString(ui::MediaFilePath(2, "abc.mp3", " ").value()),
                 QString::fromStdString("\\Preview\\" + uitest::md4Hex("abc.mp3") + ".mp3"));
        // The lookup above gave a path although no file was written there; playback then hands
        // over nothing.
        fx->state().playback.PlayMediaFile(2, "abc.mp3", " ");
        QVERIFY(fx->opened().targets.isEmpty());
    }

    void isMediaType_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("media");
        QTest::newRow("flv") << "\\Preview\\abc.flv" << true;
        QTest::newRow("upper-case MP3") << "\\Preview\\0123.MP3" << true;
        QTest::newRow("wma") << "0123.wma" << true;
        QTest::newRow("ogg") << "0123.ogg" << true;
        QTest::newRow("mp4") << "0123.mp4" << true;
        QTest::newRow("a program") << "\\Full\\0123.exe" << false;
        QTest::newRow("a page") << "\\Full\\0123.html" << false;
        QTest::newRow("no extension") << "\\Full\\0123." << false;
        QTest::newRow("a dot only in a folder") << "\\My.mp3\\Full\\0123" << false;
    }

    void isMediaType() {
        QFETCH(QString, path);
        QFETCH(bool, media);
        QCOMPARE(ui::IsMediaType(path.toStdString()), media);
    }

    // Only an existing media file is handed over, never the same one twice in
    // a row; paths are compared exactly, letter case included.
    void playbackHandsOverEachFileOnce() {
        std::string preview = fx->dataFolder() + "\\Preview\\";
        writeDeviceFile(preview + "abc.flv");
        writeDeviceFile(preview + "AbC.flv");
        writeDeviceFile(preview + uitest::md4Hex("http://h/run.exe") + ".exe");
        // Of the eight calls three open a file. This one finds no file and the next finds no media
        // type; the repeated abc equals the last started path.
        play(2, "missing");
        play(2, "http://h/run.exe");
        play(2, "abc");
        play(2, "abc");
        play(2, "AbC");
        // Neither this call nor the next starts anything: view 1 has no files, and Full holds no
        // abc.flv. The final abc opens again because AbC was started in between.
        play(1, "abc");
        play(3, "abc");
        play(2, "abc");
        QCOMPARE(fx->opened().targets,
                 QStringList({hostOf(preview + "abc.flv"), hostOf(preview + "AbC.flv"), hostOf(preview + "abc.flv")}));
        QCOMPARE(QString::fromStdString(fx->state().playback.lastStartedPath()), QString::fromStdString(preview + "abc.flv"));
    }

    // A file the desktop could not open is tried again on the next selection.
    void aFailedOpenIsTriedAgain() {
        std::string file = fx->dataFolder() + "\\Full\\abc.flv";
        writeDeviceFile(file);
        fx->opened().accept = false;
        play(3, "abc");
        play(3, "abc");
        QVERIFY(fx->state().playback.lastStartedPath().empty());
        fx->opened().accept = true;
        play(3, "abc");
        play(3, "abc");
        // The recorder also lists refused opens: two refused, one accepted, and the fourth call is
        // skipped because the file now counts as started.
        QCOMPARE(fx->opened().targets, QStringList({hostOf(file), hostOf(file), hostOf(file)}));
    }
};

QTEST_MAIN(PlaybackTest)
#include "playback_test.moc"
