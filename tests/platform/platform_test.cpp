/*
 * Checks settings, device paths, file operations, locks, child processes, pauses and connections
 * against the real operating system. Settings tests hand a map to the parser, so the process's own
 * environment stays out of them. Device tests first make a temporary device, then copy the current
 * settings, change the copy and set it, and the next platform call works with it. Worker messages
 * are checked by running a probe program and comparing its exit code and output. Settings,
 * environment variables, the installed folders and the rename switch belong to the whole process,
 * so what one test changes can reach the next unless it is put back.
 */
#include "platform/connectivity.h"
#include "platform/device_fs.h"
#include "platform/format.h"
#include "platform/instance_lock.h"
#include "platform/pause.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/worker.h"
#include "processes.h"
#include "rename_flags_refused.h"
#include "temp_device.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <filesystem>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Env = std::map<std::string, std::string>;

// Parses a map in place of the process's environment. An absent name gives nullptr and a present
// one its text, even if empty, because unset and set but empty mean different things. The pointers
// lead into env, which outlives the call.
std::optional<platform::Settings> parse(const Env& env, std::string& error) {
    return platform::parseSettings(
        [&](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        },
        error);
}

// Sets (or, with nullptr, removes) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before the change, since setenv and unsetenv may invalidate what
    // getenv returned. Only the pointer to the name is kept, so the name has to outlive the
    // object; the tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset before is removed again, while one that was empty gets its empty
    // value back.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Gives the permission bits of the path itself, as lstat does not follow a link. A path that
// cannot be looked at gives 0, which no test here expects, so a missing file fails the comparison.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Runs check in a child process: nullopt when it did not end within 10 s (it
// is then killed), so a call that blocks for good fails the test instead of
// hanging it.
std::optional<bool> endsWithin10s(const std::function<bool()>& check) {
    // The child works on a copy of the parent's memory, so only its exit code comes back. _exit
    // skips the exit handlers and buffered output copied from the parent, which would otherwise
    // run or print twice.
    pid_t child = fork();
    if (child == 0)
        _exit(check() ? 0 : 1);
    // 1000 rounds of 10 ms make the 10 s. WNOHANG returns 0 while the child still runs; a child
    // ended by a signal counts as false.
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
}

TEST(Settings, DefaultsWithoutVariables) {
    std::string error;
    auto s = parse({{"HOME", "/home/ann"}, {"USER", "ann"}}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->deviceRoot, "/home/ann/.local/share/Tunescout/device");
    // Without the variable the list is not set at all, which differs from an empty list: cards
    // then come from the removable media folders, here named after USER.
    EXPECT_FALSE(s->storageCards);
    EXPECT_EQ(s->removableMediaFolders, (std::vector<std::string>{"/media/ann", "/run/media/ann"}));
    EXPECT_EQ(s->youtubeUrl, "http://www.youtube.com");
    EXPECT_EQ(s->googleUrl, "http://www.google.com");
    EXPECT_EQ(s->archiveUrl, "https://archive.org");
    EXPECT_EQ(s->openverseUrl, "https://api.openverse.org");
    EXPECT_EQ(s->timeScale, 1.0);
    EXPECT_FALSE(s->trace);
    EXPECT_EQ(s->musicDir, "/home/ann/Music/Tunescout");

    s = parse({{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->deviceRoot, "/data/Tunescout/device");
}

TEST(Settings, GoodValues) {
    std::string error;
    // Semicolons separate the cards, and an equals sign gives a card a host folder of its own.
    // Slashes at the end of folders and addresses are dropped, so "/srv/music//" becomes
    // "/srv/music".
    auto s = parse({{"TUNESCOUT_DEVICE_ROOT", "/tmp/dev/"},
                    {"TUNESCOUT_STORAGE_CARDS", "Storage Card;USB=/mnt/usb"},
                    {"TUNESCOUT_YOUTUBE_URL", "http://127.0.0.1:8080/"},
                    {"TUNESCOUT_GOOGLE_URL", "https://search.test"},
                    {"TUNESCOUT_ARCHIVE_URL", "http://127.0.0.1:9/"},
                    {"TUNESCOUT_OPENVERSE_URL", "http://127.0.0.1:10/"},
                    {"TUNESCOUT_TIME_SCALE", "0.5"},
                    {"TUNESCOUT_MUSIC_DIR", "/srv/music//"},
                    {"TUNESCOUT_TRACE", ""}},
                   error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->deviceRoot, "/tmp/dev");
    ASSERT_TRUE(s->storageCards);
    ASSERT_EQ(s->storageCards->size(), 2u);
    EXPECT_EQ((*s->storageCards)[0].name, "Storage Card");
    EXPECT_EQ((*s->storageCards)[0].hostFolder, "");
    EXPECT_EQ((*s->storageCards)[1].name, "USB");
    EXPECT_EQ((*s->storageCards)[1].hostFolder, "/mnt/usb");
    EXPECT_EQ(s->youtubeUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(s->googleUrl, "https://search.test");
    EXPECT_EQ(s->archiveUrl, "http://127.0.0.1:9");
    EXPECT_EQ(s->openverseUrl, "http://127.0.0.1:10");
    EXPECT_EQ(s->timeScale, 0.5);
    EXPECT_EQ(s->musicDir, "/srv/music") << "the folder itself, nothing added";
    // The variable's presence is what counts here: even an empty value turns tracing on.
    EXPECT_TRUE(s->trace);

    s = parse({{"TUNESCOUT_STORAGE_CARDS", ""}}, error);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->storageCards);
    EXPECT_TRUE(s->storageCards->empty()) << "set but empty means no card";

    // An empty address is a valid choice for the archive and Openverse, while for Google it is
    // refused, as BadValuesNameTheVariable shows.
    s = parse({{"TUNESCOUT_ARCHIVE_URL", ""}}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->archiveUrl, "") << "set but empty turns the archive search off";
    s = parse({{"TUNESCOUT_OPENVERSE_URL", ""}}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->openverseUrl, "") << "set but empty turns the Openverse search off";
    s = parse({{"HOME", "/home/ann"}, {"TUNESCOUT_MUSIC_DIR", ""}}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->musicDir, "") << "set but empty turns the music folder off";
}

// The default music folder follows the desktop's own, as its user-dirs.dirs names it.
TEST(Settings, MusicFolderFollowsTheDesktopsMusicFolder) {
    std::string config = testsupport::makeTempFolder("keep-config");
    // The value must be quoted and start with a slash, or with $HOME and a slash. "$HOMEWORK/x"
    // breaks that rule, as do the relative and the unclosed value, and the default Music folder is
    // used. A backslash before a quote or a dollar sign is dropped and the character after it
    // stays.
    struct Case {
        const char* file;  // user-dirs.dirs; nullptr: none
        std::string musicDir;
    } cases[] = {
        {nullptr, "/home/ann/Music/Tunescout"},
        {"XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "/home/ann/Musik/Tunescout"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_MUSIC_DIR=\"/srv/audio/\"\n", "/srv/audio/Tunescout"},
        {"XDG_MUSIC_DIR=\"$HOME/My \\\"Tunes\\\" \\$x\"\n", "/home/ann/My \"Tunes\" $x/Tunescout"},
        {"XDG_MUSIC_DIR=\"$HOME/\"\n", "/home/ann/Music/Tunescout"},   // the home folder: turned off there
        {"XDG_MUSIC_DIR=\"Music\"\n", "/home/ann/Music/Tunescout"},    // a form the file may not hold
        {"XDG_MUSIC_DIR=\"$HOMEWORK/x\"\n", "/home/ann/Music/Tunescout"},
        {"XDG_MUSIC_DIR=\"/unclosed\n", "/home/ann/Music/Tunescout"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (c.file)
            std::ofstream(config + "/user-dirs.dirs") << c.file;
        std::string error;
        auto s = parse({{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", config}}, error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->musicDir, c.musicDir) << (c.file ? c.file : "no file");
    }
    std::string error;
    auto s = parse({{"USER", "ann"}}, error);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->musicDir, "") << "without a home folder there is no music folder to guess";
    testsupport::removeTree(config);
}

TEST(Settings, BadValuesNameTheVariable) {
    // Some rows are close to good values. A card may be named without an equals sign, but with one
    // it needs an absolute folder. A time scale must be a number to its last character, so 1x
    // fails, and nan fails although number parsers commonly accept it.
    struct Case {
        std::string variable;
        std::string value;
    } cases[] = {
        {"TUNESCOUT_DEVICE_ROOT", ""},
        {"TUNESCOUT_DEVICE_ROOT", "relative/folder"},
        {"TUNESCOUT_STORAGE_CARDS", "Card=relative"},
        {"TUNESCOUT_STORAGE_CARDS", "Card="},
        {"TUNESCOUT_STORAGE_CARDS", "..;Card"},
        {"TUNESCOUT_STORAGE_CARDS", "A\\B"},
        {"TUNESCOUT_YOUTUBE_URL", "ftp://example.test"},
        {"TUNESCOUT_GOOGLE_URL", "www.google.com"},
        {"TUNESCOUT_GOOGLE_URL", "http://"},
        {"TUNESCOUT_GOOGLE_URL", ""},
        {"TUNESCOUT_ARCHIVE_URL", "archive.org"},
        {"TUNESCOUT_ARCHIVE_URL", "https:///x"},
        {"TUNESCOUT_ARCHIVE_URL", " "},
        {"TUNESCOUT_OPENVERSE_URL", "api.openverse.org"},
        {"TUNESCOUT_OPENVERSE_URL", "file:///v1"},
        {"TUNESCOUT_TIME_SCALE", "fast"},
        {"TUNESCOUT_TIME_SCALE", "-1"},
        {"TUNESCOUT_TIME_SCALE", ""},
        {"TUNESCOUT_TIME_SCALE", "1x"},
        {"TUNESCOUT_TIME_SCALE", "nan"},
        {"TUNESCOUT_MUSIC_DIR", "Music/Tunescout"},
        {"TUNESCOUT_MUSIC_DIR", "~/Music"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse({{c.variable, c.value}}, error)) << c.variable << "=" << c.value;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // variable's name and a colon.
        EXPECT_EQ(error.rfind(c.variable + ":", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(Settings, BadValueEndsProgramWithCode2) {
    std::string program = testsupport::buildDir() + "/tests/platform/settings_probe";
    // The child inherits this process's environment. The variable is removed again before the
    // first assertion, so a failure cannot leave it set for later tests.
    setenv("TUNESCOUT_TIME_SCALE", "soon", 1);
    auto child = platform::Process::start(program, {});
    unsetenv("TUNESCOUT_TIME_SCALE");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->wait(), 2);
}

TEST(DeviceFs, HostPaths) {
    std::string usb = testsupport::makeTempFolder("tunescout-usb");
    testsupport::TempDevice device("Storage Card;USB=" + usb);
    const std::string& root = device.root();
    // Both kinds of slash separate, repeated and trailing ones vanish, and a path without a
    // leading slash starts at the root too. A card matches by its whole name, so USBX is not USB.
    // A path with a .. part gives an empty string, even \Preview\.. which would not leave the
    // root.
    struct Case {
        std::string device;
        std::string host;
    } cases[] = {
        {"\\", root},
        {"\\Program Files\\Tunescout\\dba\\Tunescout_0.db", root + "/Program Files/Tunescout/dba/Tunescout_0.db"},
        {"Tunescout\\dba", root + "/Tunescout/dba"},
        {"/Program Files/Tunescout", root + "/Program Files/Tunescout"},
        {"\\\\Storage Card\\\\x\\", root + "/Storage Card/x"},
        {"\\USB\\Program Files\\a.mp3", usb + "/Program Files/a.mp3"},
        {"\\USBX\\a", root + "/USBX/a"},
        {"\\Program Files\\..\\..\\etc", ""},
        {"\\Preview\\..", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::hostPath(c.device), c.host) << c.device;
    testsupport::removeTree(usb);
}

// Removable media are named by their folder, cut to the longest card name; the
// cut name is the one that maps into the medium.
// The files of a copy installed for every user show below the install
// folder for reading, before the device's own; folders do not, and what
// creates, deletes or moves acts on the device alone.
TEST(DeviceFs, InstalledFilesShowBelowTheInstallFolderForReadingOnly) {
    testsupport::TempDevice device;
    std::string system = testsupport::makeTempFolder("tunescout-system");
    auto write = [](const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    };
    write(system + "/lib/Tunescout", "program");
    write(system + "/share/emn/Tunescout.emn.deu", "installed");
    write(system + "/share/Tunescout.bmp", "installed picture");
    // The picture exists in both places with different text, which lets the checks below tell
    // which copy was used.
    write(device.host("\\Program Files\\Tunescout\\Tunescout.bmp"), "device picture");
    write(device.host("\\Program Files\\Tunescout\\dba\\Tunescout_0.db"), "database");
    platform::showInstalledFiles("\\Program Files\\Tunescout", {system + "/lib", system + "/share"});

    // A file that is not installed, such as the database, falls back to the device, and so does
    // the folder emn, although share has one. The same file name below another folder is not
    // affected, and a path with .. is refused although it would end at an installed file.
    struct Case {
        const char* devicePath;
        std::string host;
    } cases[] = {
        {"\\Program Files\\Tunescout\\Tunescout", system + "/lib/Tunescout"},
        {"/Program Files/Tunescout/emn/Tunescout.emn.deu", system + "/share/emn/Tunescout.emn.deu"},
        {"\\Program Files\\Tunescout\\Tunescout.bmp", system + "/share/Tunescout.bmp"},
        {"\\Program Files\\Tunescout\\dba\\Tunescout_0.db", device.root() + "/Program Files/Tunescout/dba/Tunescout_0.db"},
        {"\\Program Files\\Tunescout\\emn", device.root() + "/Program Files/Tunescout/emn"},
        {"\\Program Files\\Tunescout", device.root() + "/Program Files/Tunescout"},
        {"\\Tunescout\\emn\\Tunescout.emn.deu", device.root() + "/Tunescout/emn/Tunescout.emn.deu"},
        {"\\Program Files\\Tunescout\\..\\Tunescout\\Tunescout.bmp", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::hostPath(c.devicePath), c.host) << c.devicePath;
    EXPECT_TRUE(platform::canOpenForReading("\\Program Files\\Tunescout\\emn\\Tunescout.emn.deu"));
    EXPECT_EQ(platform::readWholeFile("\\Program Files\\Tunescout\\Tunescout.bmp"), "installed picture");
    EXPECT_FALSE(platform::folderExists("\\Program Files\\Tunescout\\emn")) << "installed folders do not show";

    EXPECT_TRUE(platform::deleteFile("\\Program Files\\Tunescout\\Tunescout.bmp"));
    EXPECT_TRUE(std::filesystem::exists(system + "/share/Tunescout.bmp")) << "a delete acts on the device";
    EXPECT_FALSE(std::filesystem::exists(device.root() + "/Program Files/Tunescout/Tunescout.bmp"));
    EXPECT_FALSE(platform::deleteFile("\\Program Files\\Tunescout\\Tunescout"));
    // This succeeds because the installed emn folder does not count as existing on the device.
    EXPECT_TRUE(platform::createFolder("\\Program Files\\Tunescout\\emn"));
    EXPECT_TRUE(std::filesystem::is_directory(device.root() + "/Program Files/Tunescout/emn"));
    EXPECT_FALSE(platform::moveFile("\\Program Files\\Tunescout\\emn\\Tunescout.emn.deu",
                                    "\\Program Files\\Tunescout\\emn\\moved"));
    EXPECT_TRUE(std::filesystem::exists(system + "/share/emn/Tunescout.emn.deu")) << "a move acts on the device";

    // The mapping holds for the whole process, so it is cleared before the folders behind it are
    // removed and before other tests run.
    platform::showInstalledFiles("", {});
    EXPECT_EQ(platform::hostPath("\\Program Files\\Tunescout\\Tunescout"),
              device.root() + "/Program Files/Tunescout/Tunescout");
    testsupport::removeTree(system);
}

TEST(DeviceFs, ALongRemovableMediumNameIsCutAndStillMapsIntoTheMedium) {
    testsupport::TempDevice device;
    std::string media = testsupport::makeTempFolder("tunescout-media");
    const std::string longName(70, 'm');
    std::filesystem::create_directories(media + "/" + longName);
    std::filesystem::create_directories(media + "/USB");
    platform::Settings s = platform::settings();
    // Clearing the optional, as opposed to storing an empty list, makes the names come from the
    // removable media folders.
    s.storageCards.reset();
    s.removableMediaFolders = {media};
    platform::setSettings(s);
    // A card name holds 63 characters at most, so the 70 letters lose 7. hostPath has to find the
    // full folder name again from the cut one.
    const std::string cut = longName.substr(0, 63);

    EXPECT_EQ(platform::storageCardNames(), (std::vector<std::string>{"USB", cut}));
    EXPECT_EQ(platform::hostPath("\\" + cut + "\\Tunescout\\dba"), media + "/" + longName + "/Tunescout/dba");
    EXPECT_EQ(platform::hostPath("\\USB\\a.mp3"), media + "/USB/a.mp3");
    testsupport::removeTree(media);
}

TEST(DeviceFs, CardsInConfiguredOrder) {
    testsupport::TempDevice device("B;A=/mnt/a;C");
    EXPECT_EQ(platform::storageCardNames(), (std::vector<std::string>{"B", "A", "C"}));
}

TEST(DeviceFs, FileOperations) {
    testsupport::TempDevice device;
    EXPECT_TRUE(platform::createFolder("\\Data"));
    EXPECT_FALSE(platform::createFolder("\\Data")) << "an existing folder is not made again";
    // A missing parent is not made along the way; the device root is the exception, as the next
    // step shows.
    EXPECT_FALSE(platform::createFolder("\\Missing\\Child"));

    // A first run: the folder standing for the root does not exist yet.
    platform::Settings s = platform::settings();
    // Two levels are missing here, new and root, and creating one folder makes them both. Settings
    // take effect with the next call, so \Data is found again as soon as the old root is back.
    s.deviceRoot = device.root() + "/new/root";
    platform::setSettings(s);
    EXPECT_TRUE(platform::createFolder("\\Program Files"));
    EXPECT_TRUE(platform::folderExists("\\Program Files"));
    s.deviceRoot = device.root();
    platform::setSettings(s);
    EXPECT_TRUE(platform::folderExists("\\Data"));

    std::ofstream(device.host("\\Data\\a.txt")) << "hello";
    EXPECT_TRUE(platform::fileExists("\\Data\\a.txt"));
    EXPECT_TRUE(platform::canOpenForReading("\\Data\\a.txt"));
    EXPECT_FALSE(platform::canOpenForReading("\\Data")) << "a folder is not a database file";
    EXPECT_EQ(platform::fileSize("\\Data\\a.txt"), 5u);
    EXPECT_EQ(platform::readWholeFile("\\Data\\a.txt"), "hello");
    EXPECT_FALSE(platform::readWholeFile("\\Data\\none.txt"));
    EXPECT_TRUE(platform::deleteFile("\\Data\\a.txt"));
    EXPECT_FALSE(platform::deleteFile("\\Data\\a.txt"));
}

// A pipe or a device where a file is looked for is never waited on, and a
// file larger than the reader's limit is refused unread.
TEST(DeviceFs, PipesAreNoFilesAndAreNeverWaitedOn) {
    testsupport::TempDevice device;
    ASSERT_TRUE(platform::createFolder("\\Data"));
    // Opening a pipe normally waits for the other end, and nobody opens that here; this is why the
    // checks in the table run in a child with a time limit.
    ASSERT_EQ(mkfifo(device.host("\\Data\\pipe").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<bool()> check;
    } cases[] = {
        {"readable", [] { return !platform::canOpenForReading("\\Data\\pipe"); }},
        {"writable", [] { return !platform::canOpenForWriting("\\Data\\pipe"); }},
        {"read whole", [] { return !platform::readWholeFile("\\Data\\pipe"); }},
        {"opened", [&] { return platform::openRegularFile(device.host("\\Data\\pipe")) == nullptr; }},
        {"a device", [] { return platform::openRegularFile("/dev/zero") == nullptr; }},
    };
    // A check gives true when the file is refused. A wrong answer is false and a hang is nullopt,
    // so both fail the comparison.
    for (const Case& c : cases)
        EXPECT_EQ(endsWithin10s(c.check), std::optional<bool>(true)) << c.what;

    std::ofstream(device.host("\\Data\\five.txt")) << "12345";
    // The limit is inclusive: five bytes pass with 5 and are refused with 4.
    EXPECT_TRUE(platform::openRegularFile(device.host("\\Data\\five.txt"), 5));
    EXPECT_FALSE(platform::openRegularFile(device.host("\\Data\\five.txt"), 4));
}

// NFS and some FUSE mounts (a card given as Name=/host/folder) know no rename
// flags; a move there must work all the same, and never replace a file either.
TEST(DeviceFs, MovesNeverReplaceAFileWithOrWithoutRenameFlags) {
    for (bool flagsRefused : {false, true}) {
        SCOPED_TRACE(flagsRefused ? "rename flags refused" : "rename flags known");
        testsupport::TempDevice device;
        ASSERT_TRUE(platform::createFolder("\\Data"));
        std::ofstream(device.host("\\Data\\a.txt")) << "hello";
        std::ofstream(device.host("\\Data\\b.txt")) << "other";
        platformtest::refuseRenameFlags = flagsRefused;

        EXPECT_FALSE(platform::moveFile("\\Data\\a.txt", "\\Data\\b.txt"));
        EXPECT_EQ(platform::readWholeFile("\\Data\\b.txt"), "other");
        // With b.txt gone the same move must succeed, which shows that the existing file alone
        // caused the refusal above.
        ASSERT_TRUE(platform::deleteFile("\\Data\\b.txt"));
        EXPECT_TRUE(platform::moveFile("\\Data\\a.txt", "\\Data\\b.txt"));
        EXPECT_FALSE(platform::fileExists("\\Data\\a.txt"));
        EXPECT_EQ(platform::readWholeFile("\\Data\\b.txt"), "hello");
        EXPECT_FALSE(platform::moveFile("\\Data\\none.txt", "\\Data\\c.txt"));

        platformtest::refuseRenameFlags = false;
    }
}

TEST(Worker, DataFolderArgument) {
    // Quotes around the folder are taken off before its length counts: 259 characters within
    // quotes pass, 260 without them do not. Arguments after the folder are ignored. An empty
    // folder in quotes is a valid value, while a missing argument gives nullopt.
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> folder;
    } cases[] = {
        {{"w", "\"\\Program Files\\Tunescout\""}, "\\Program Files\\Tunescout"},
        {{"w", "\\Storage Card\\Tunescout", "extra"}, "\\Storage Card\\Tunescout"},
        {{"w", "\"\""}, ""},
        {{"w"}, std::nullopt},
        {{"w", std::string(260, 'a')}, std::nullopt},
        {{"w", "\"" + std::string(259, 'a') + "\""}, std::string(259, 'a')},
        {{"w", "\\Program Files\\..\\..\\etc"}, std::nullopt},
    };
    testsupport::TempDevice device;
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const std::string& a : c.args)
            argv.push_back(const_cast<char*>(a.c_str()));
        std::string error;
        auto folder = platform::workerDataFolder(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(folder, c.folder) << c.args.size();
        if (!c.folder) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(Worker, SingleInstanceLockPerProgramAndFolder) {
    testsupport::TempDevice device;
    // The process id keeps two runs of this test at the same time from meeting at one lock.
    std::string program = "TunescoutTest" + std::to_string(getpid());
    EXPECT_TRUE(platform::holdSingleInstanceLock(program, "\\Data One"));
    // Even the process that holds the lock is refused a second time; a lock tied to the process
    // alone, as POSIX record locks are, would be granted again.
    EXPECT_FALSE(platform::holdSingleInstanceLock(program, "\\Data One"));
    EXPECT_TRUE(platform::holdSingleInstanceLock(program, "\\Data Two"));
    EXPECT_TRUE(platform::holdSingleInstanceLock(program + "Other", "\\Data One"));
}

// A lock taken by an InstanceLock is free again once that object is gone.
TEST(Worker, InstanceLockIsReleasedWithItsHolder) {
    testsupport::TempDevice device;
    std::string name = platform::instanceName("TunescoutTest" + std::to_string(getpid()), "\\");
    EXPECT_NE(name, platform::instanceName("TunescoutTest" + std::to_string(getpid()), "\\Other"));
    {
        // Both objects are gone at the end of this scope. The lock must then be free, although a
        // refused attempt was made while it was held.
        platform::InstanceLock first(name);
        EXPECT_EQ(first.status(), platform::InstanceLock::Status::Taken);
        platform::InstanceLock second(name);
        EXPECT_EQ(second.status(), platform::InstanceLock::Status::HeldElsewhere);
    }
    platform::InstanceLock again(name);
    EXPECT_EQ(again.status(), platform::InstanceLock::Status::Taken);
}

// Locks and sockets live in a folder no other user can enter or make first:
// $XDG_RUNTIME_DIR only when it is the user's own and closed to others, else
// a folder of the user's cache made with mode 0700, never through a link.
TEST(Worker, RuntimeFolderIsPrivate) {
    std::string home = testsupport::makeTempFolder("tunescout-home");
    std::string runtime = testsupport::makeTempFolder("tunescout-runtime");
    ScopedEnv homeVariable("HOME", home.c_str());
    ScopedEnv cacheVariable("XDG_CACHE_HOME", nullptr);
    {
        ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", nullptr);
        EXPECT_EQ(platform::runtimeFolder(), home + "/.cache/Tunescout/run");
        EXPECT_EQ(modeOf(home + "/.cache/Tunescout/run"), 0700u);
    }
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    {
        ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_EQ(platform::runtimeFolder(), runtime);
        // The mode is looked at again on the next call: the folder accepted just before is passed
        // over once others may enter it.
        ASSERT_EQ(chmod(runtime.c_str(), 0755), 0);
        EXPECT_EQ(platform::runtimeFolder(), home + "/.cache/Tunescout/run") << "a runtime folder open to others";
    }
    {
        // A relative path is not accepted, so the lookup goes on to the cache, here named by
        // XDG_CACHE_HOME and not derived from HOME.
        ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", "relative/folder");
        ScopedEnv cache("XDG_CACHE_HOME", (home + "/cache").c_str());
        EXPECT_EQ(platform::runtimeFolder(), home + "/cache/Tunescout/run");
        // A folder of the user's own with a wider mode is closed.
        ASSERT_EQ(chmod((home + "/cache/Tunescout/run").c_str(), 0777), 0);
        EXPECT_EQ(platform::runtimeFolder(), home + "/cache/Tunescout/run");
        EXPECT_EQ(modeOf(home + "/cache/Tunescout/run"), 0700u);
        // A link in its place is not followed.
        testsupport::removeTree(home + "/cache/Tunescout/run");
        // The link leads to an existing folder of the same user. Neither the link nor its target
        // may come back; what is returned instead is left open here.
        ASSERT_EQ(symlink(runtime.c_str(), (home + "/cache/Tunescout/run").c_str()), 0);
        EXPECT_NE(platform::runtimeFolder(), home + "/cache/Tunescout/run");
        EXPECT_NE(platform::runtimeFolder(), runtime);
    }
    testsupport::removeTree(home);
    testsupport::removeTree(runtime);
}

// A lock's file goes with its holder; a link in its place is never followed;
// a file whose holder was killed is removed once it is free.
TEST(Worker, LockFilesAreTheHoldersOwn) {
    std::string runtime = testsupport::makeTempFolder("tunescout-runtime");
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    ScopedEnv runtimeVariable("XDG_RUNTIME_DIR", runtime.c_str());
    std::string name = "TunescoutTest" + std::to_string(getpid());
    std::string path = runtime + "/" + name + ".lock";
    {
        platform::InstanceLock lock(name);
        ASSERT_EQ(lock.status(), platform::InstanceLock::Status::Taken);
        EXPECT_EQ(lock.path(), path);
        EXPECT_EQ(modeOf(path), 0600u);
        // Removing a held file would let a second process make a new file of the same name and
        // lock that, with two holders as a result.
        platform::removeFreeLock(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << "a held lock's file stays";
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the holder removes its file";

    std::ofstream(path) << "";  // left by a holder that was killed
    platform::removeFreeLock(name);
    EXPECT_FALSE(std::filesystem::exists(path));

    std::string target = runtime + "/planted-target";
    // The target does not exist, so following the link while making the lock would create it. The
    // status is Failed and not HeldElsewhere, since nobody holds this lock.
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    {
        platform::InstanceLock lock(name);
        EXPECT_EQ(lock.status(), platform::InstanceLock::Status::Failed);
    }
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing is made where a link points";
    testsupport::removeTree(runtime);
}

using testsupport::runToEnd;

// Within single quotes the shell leaves blanks, backslashes and dollar signs as they are, which
// device paths such as \Data need.
std::string shellWord(const std::string& text) { return "'" + text + "'"; }

std::string workerProbe() { return shellWord(testsupport::buildDir() + "/tests/platform/worker_start_probe"); }

// A worker whose lock file was replaced by something else ends with 1 and one
// line that names the file and what is wrong with it; it never claims that
// another copy is working.
TEST(Worker, ALockFileReplacedByAnythingElseIsNamedWithItsProblem) {
    struct Case {
        const char* name;
        std::function<void(const std::string& lock, const std::string& elsewhere)> plant;
        const char* problem;
    } cases[] = {
        {"a named pipe", [](const std::string& lock, const std::string&) { mkfifo(lock.c_str(), 0600); },
         "it is a named pipe, not a regular file"},
        {"a link", [](const std::string& lock, const std::string& elsewhere) { symlink(elsewhere.c_str(), lock.c_str()); },
         "it is a symbolic link"},
        {"a link to /dev/null", [](const std::string& lock, const std::string&) { symlink("/dev/null", lock.c_str()); },
         "it is a symbolic link"},
        {"a folder", [](const std::string& lock, const std::string&) { mkdir(lock.c_str(), 0700); }, "it is a folder"},
    };
    testsupport::TempDevice device;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string runtime = testsupport::makeTempFolder("tunescout-runtime");
        ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
        // The name must come from the same program and folder that the probe uses, or the planted
        // entry would lie beside the real lock and have no effect.
        std::string lock = runtime + "/" + platform::instanceName("TunescoutProbe", "\\Data") + ".lock";
        std::string elsewhere = runtime + "/elsewhere";
        c.plant(lock, elsewhere);
        // If the worker hangs on the pipe, timeout ends it with code 124, so the comparison with 1
        // fails and the test does not wait for good.
        auto [code, out] = runToEnd("env " + shellWord("XDG_RUNTIME_DIR=" + runtime) + " " + shellWord(device.envRoot()) +
                                    " timeout 20 " + workerProbe() + " '\\Data'");
        EXPECT_EQ(code, 1) << out;
        EXPECT_EQ(out, "TunescoutProbe: the lock " + lock + " cannot be made: " + c.problem + "\n");
        EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "nothing is made where a link points";
        testsupport::removeTree(runtime);
    }
}

// Without a home, a worker whose fallback folder in /tmp was made first by
// another user says that it has no private folder for its lock, and why each
// place fails. Runs as root in a mount namespace with a /tmp of its own, so
// the machine's /tmp is never touched.
TEST(Worker, NoPrivateFolderForTheLockIsSaidWithWhereItWasLookedFor) {
    // The command is tried out first, because even root may be denied a mount namespace, in a
    // container for instance; the test is then skipped, not failed.
    if (geteuid() != 0 || runToEnd("unshare --mount true").first != 0)
        GTEST_SKIP() << "needs root and a mount namespace";
    struct Case {
        const char* name;
        const char* home;  // the shell's words for HOME
    } cases[] = {
        {"HOME unset", "-u HOME"},
        {"HOME empty", "HOME="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The worker runs as user 0, so its fallback is /tmp/tunescout-0. The mode 700 is right
        // and only the owner, 65534, is wrong, so ownership alone decides. The tmpfs covers the
        // machine's /tmp within the namespace and goes with it.
        std::string setUp = "mount -t tmpfs none /tmp && mkdir -m 700 /tmp/tunescout-0 && chown 65534 /tmp/tunescout-0";
        std::string start = std::string("env -u XDG_RUNTIME_DIR -u XDG_CACHE_HOME ") + c.home + " timeout 20 " +
                            workerProbe() + " '\\Data'";
        auto [code, out] = runToEnd("unshare --mount sh -c " + shellWord(setUp + " && " + start));
        EXPECT_EQ(code, 1) << out;
        EXPECT_EQ(out, "TunescoutProbe: no private folder for the lock: XDG_RUNTIME_DIR is unset; neither HOME nor "
                       "XDG_CACHE_HOME names a folder; /tmp/tunescout-0 is not a folder of this user's own closed "
                       "to others\n");
    }
}

// The running-copy test: a program file that runs cannot be opened for
// writing, even by root; a plain file can; a missing one cannot.
TEST(DeviceFs, RunningProgramFileIsNotWritable) {
    testsupport::TempDevice device;
    platform::createFolder("\\Bin");
    std::string copy = device.host("\\Bin\\sleeper");
    std::filesystem::copy_file("/bin/sleep", copy);
    // Checked before the start as well, so the later refusal is due to the running program and not
    // to permissions. Linux refuses with ETXTBSY to open a file for writing while it is executed.
    EXPECT_TRUE(platform::canOpenForWriting("\\Bin\\sleeper"));
    auto running = platform::Process::start(copy, {"30"});
    ASSERT_TRUE(running);
    EXPECT_TRUE(platform::canOpenForReading("\\Bin\\sleeper"));
    EXPECT_FALSE(platform::canOpenForWriting("\\Bin\\sleeper"));
    EXPECT_FALSE(platform::canOpenForWriting("\\Bin\\missing"));
    // The next line holds only if terminate waits until the process is gone and does not just send
    // the signal.
    running->terminate();
    EXPECT_TRUE(platform::canOpenForWriting("\\Bin\\sleeper"));
}

TEST(Process, ExitCodeRunningAndTerminate) {
    auto quick = platform::Process::start("/bin/sh", {"-c", "exit 7"});
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->wait(), 7);
    EXPECT_FALSE(quick->running());

    auto slow = platform::Process::start("/bin/sleep", {"30"});
    ASSERT_TRUE(slow);
    EXPECT_TRUE(slow->running());
    slow->terminate();
    EXPECT_FALSE(slow->running());
    // An end by signal shows as the negative signal number, here 9 for SIGKILL, so it cannot be
    // mistaken for an exit code such as 7.
    EXPECT_EQ(slow->exitCode(), -9);

    // A program that cannot be executed is reported by start itself, not later through an exit
    // code.
    EXPECT_FALSE(platform::Process::start("/nonexistent/program", {}));
}

TEST(Pause, LastsAtLeastTheFloorWhenScaledToNothing) {
    testsupport::TempDevice device;  // time scale 0
    ASSERT_EQ(platform::settings().timeScale, 0.0);
    auto start = std::chrono::steady_clock::now();
    // 60000 ms times the scale of 0 would be no pause at all; the floor keeps it at 20 ms or more.
    platform::sleepMs(60000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20))
        << "a loop that pauses must never spin";
}

TEST(System, FormatAndConnectivity) {
    EXPECT_EQ(platform::format("%s\\%s_%d.db", "\\dba", "Tunescout", 0), "\\dba\\Tunescout_0.db");
    EXPECT_EQ(platform::format("%s", std::string(5000, 'x').c_str()).size(), 5000u);

    // The port is left at 0, so the system picks a free one and getsockname reads it back. Nobody
    // calls accept: the kernel completes connections to a listening socket by itself, up to the
    // backlog.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int open = ntohs(addr.sin_port);
    int closed = testsupport::freeLocalPort();

    testsupport::TempDevice device;
    platform::Settings s = platform::settings();
    // One address is dead and the other alive, which shows that a single reachable service is
    // enough. The path in the second does not matter for that.
    s.youtubeUrl = "http://127.0.0.1:" + std::to_string(closed);
    s.googleUrl = "http://127.0.0.1:" + std::to_string(open) + "/search";
    platform::setSettings(s);
    EXPECT_EQ(platform::connectToInternet(2000), 0) << "either service reachable is a connection";
    s.googleUrl = s.youtubeUrl;
    platform::setSettings(s);
    EXPECT_NE(platform::connectToInternet(2000), 0);
    s.archiveUrl = "http://127.0.0.1:" + std::to_string(open);
    platform::setSettings(s);
    EXPECT_EQ(platform::connectToInternet(2000), 0) << "the archive service reachable is a connection too";
    // The archive goes back to the closed port, so that the next success can come from Openverse
    // alone.
    s.archiveUrl = s.youtubeUrl;
    s.openverseUrl = "http://127.0.0.1:" + std::to_string(open) + "/";
    platform::setSettings(s);
    EXPECT_EQ(platform::connectToInternet(2000), 0) << "the Openverse service reachable is a connection too";
    close(fd);
}

}  // namespace
