// Three programs on one database: the desktop program (offscreen) keeps both
// workers running against the fake web service while a stand-in user saves,
// re-saves and deletes searches through the store. Once the user stops and
// the workers have done all that was asked, the database and the data folder
// must be sound:
//
//   - PRAGMA integrity_check is ok;
//   - no write was lost: every search the user saved is there with its last
//     settings unless the user deleted it, and no deleted one is there;
//   - no item is there twice (QueryID, Domain, MusicID);
//   - every row marked retrieved has its copy under its media file name;
//   - every copy in Preview or Full belongs to a row marked retrieved, or to
//     an item of a deleted search: deleting a search removes its rows only,
//     its copies stay by design; those are counted apart.
//
// Prints the figures and exits 1 when a rule does not hold.
//
//   three_programs_check [SECONDS]     (default 600: the user acts for ten minutes)

#include "media/media_name.h"
#include "platform/process.h"

#include "fake_web.h"
#include "processes.h"
#include "temp_device.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWords = 12;
constexpr const char* kTimeScale = "0.02";
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kSettleLimit = std::chrono::seconds(300);

std::string wordOf(int i) { return "tune" + std::string(i < 10 ? "0" : "") + std::to_string(i); }

std::string mediaBytes(size_t n, unsigned seed) {
    std::string bytes("ID3\x04", 4);
    for (size_t i = bytes.size(); i < n; ++i)
        bytes += static_cast<char>((i * 131 + seed * 7) % 251);
    return bytes;
}

// Each word finds three files of its own in one listing, a file every word
// finds in a shared listing, and two videos; no archive item.
void writeFixture(const testsupport::FakeWeb& web) {
    web.write("files/stress/common/shared tune.mp3", mediaBytes(40000, 1));
    for (int i = 0; i < kWords; ++i) {
        std::string word = wordOf(i);
        web.write("google/search/" + word + "/1.txt", "@BASE@/stress/" + word + "/\n@BASE@/stress/common/\n");
        for (const char* name : {"a", "b", "c"})
            web.write("files/stress/" + word + "/" + word + " " + name + ".mp3",
                      mediaBytes(20000 + 7000 * static_cast<size_t>(i), static_cast<unsigned>(i * 3 + name[0])));
        std::string results;
        for (const char* v : {"v1", "v2"}) {
            std::string id = word + v;
            results += id + "\t0:30\t" + word + " video " + v + "\tA video\n";
            web.write("youtube/video/" + id, "/videos/" + id + ".flv\n");
            web.write("files/videos/" + id + ".flv", mediaBytes(30000, static_cast<unsigned>(i + v[1])));
        }
        web.write("youtube/results/" + word + "/1.tsv", results);
    }
}

class Database {
public:
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        if (db_)
            sqlite3_busy_timeout(db_, 10000);
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    bool ok() const { return db_ != nullptr; }

    // Every row, each as its columns joined by "|".
    std::vector<std::string> rows(const std::string& sql) const {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (!db_)
            return out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "three_programs_check: %s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(row);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    std::string one(const std::string& sql) const {
        std::vector<std::string> r = rows(sql);
        return r.empty() ? std::string() : r.front();
    }
    int number(const std::string& sql) const { return std::atoi(one(sql).c_str()); }
    bool run(const std::string& sql) const {
        char* error = nullptr;
        int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "three_programs_check: %s\n", error ? error : "?");
        sqlite3_free(error);
        return rc == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

// Records in the database itself what the programs did, in the same
// transaction as each change: every insert, every row deleted with its
// search, every copy marked retrieved.
const char* kLedgerTriggers = R"(
CREATE TABLE CheckInserted (MusicRow INT, QueryID INT);
CREATE TABLE CheckDeleted (MusicRow INT, QueryID INT, Domain INT, FileType TEXT, MusicID TEXT);
CREATE TABLE CheckFiled (MusicRow INT, Kind INT);
CREATE TRIGGER CheckOnInsert AFTER INSERT ON Music BEGIN
  INSERT INTO CheckInserted VALUES (NEW.Id, NEW.QueryID); END;
CREATE TRIGGER CheckOnDelete AFTER DELETE ON Music BEGIN
  INSERT INTO CheckDeleted VALUES (OLD.Id, OLD.QueryID, OLD.Domain,
  CASE OLD.Domain WHEN 1 THEN OLD.Description ELSE '' END, OLD.MusicID); END;
CREATE TRIGGER CheckOnPreview AFTER UPDATE OF Preview ON Music WHEN NEW.Preview = 2 AND OLD.Preview <> 2 BEGIN
  INSERT INTO CheckFiled VALUES (NEW.Id, 2); END;
CREATE TRIGGER CheckOnFull AFTER UPDATE OF Full ON Music WHEN NEW.Full = 2 AND OLD.Full <> 2 BEGIN
  INSERT INTO CheckFiled VALUES (NEW.Id, 3); END;
)";

// The name the get worker files an item's copy under; empty when it has none.
// A web file's file type is its Description, selected only for web files, whose
// Description holds no "|".
std::string copyName(int domain, const std::string& fileType, const std::string& musicId) {
    if (domain == 0)
        return media::VideoFileName(musicId);
    return media::WebFileName(musicId, fileType).value_or("");
}

// Live processes of the installed workers.
std::vector<pid_t> workersOf(const std::string& folder) {
    std::vector<pid_t> found = testsupport::processesOf(folder + "/TunescoutQuery");
    std::vector<pid_t> get = testsupport::processesOf(folder + "/TunescoutGet");
    found.insert(found.end(), get.begin(), get.end());
    return found;
}

template <typename Condition>
bool waitUntil(Clock::duration limit, Condition condition) {
    auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return true;
}

struct Expected {
    std::string settings;  // "RESOLUTION|MAX|PREVIEW"
    std::string words;
};

struct UserLedger {
    std::map<int, Expected> live;  // by search id
    std::set<int> deleted;         // ids deleted and not saved again
    int saved = 0, resaved = 0, removed = 0, failed = 0;
    std::vector<std::string> moved;
};

UserLedger readLedger(const std::string& path) {
    UserLedger ledger;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string what, words;
        int id = 0, resolution = 0, maxResults = 0, previewTime = 0;
        fields >> what >> id;
        if (what == "saved" || what == "resaved")
            ledger.deleted.erase(id), (what == "saved" ? ledger.saved : ledger.resaved)++;
        if (what == "deleted")
            ledger.deleted.insert(id), ledger.removed++;
        if (what == "failed")
            ledger.failed++;
        if (what == "moved")
            ledger.moved.push_back(line);
        if (what == "live") {
            fields >> resolution >> maxResults >> previewTime >> words;
            ledger.live[id] = {std::to_string(resolution) + "|" + std::to_string(maxResults) + "|" +
                                   std::to_string(previewTime),
                               words};
        }
    }
    return ledger;
}

class Check {
public:
    void rule(bool holds, const std::string& what) {
        if (!holds) {
            std::printf("VIOLATED: %s\n", what.c_str());
            ++violations;
        }
    }
    int violations = 0;
};

}  // namespace

int main(int argc, char** argv) {
    long seconds = 600;
    if (argc > 2 || (argc == 2 && (seconds = std::strtol(argv[1], nullptr, 10)) <= 0)) {
        std::fprintf(stderr, "usage: three_programs_check [SECONDS]   (how long the user acts; default 600)\n");
        return 2;
    }
    testsupport::TempDevice device;
    testsupport::FakeWeb web;
    writeFixture(web);

    // The programs, installed as the run script installs them.
    std::string folder = device.host("\\Program Files\\Tunescout");
    fs::create_directories(folder);
    std::string build = testsupport::buildDir();
    for (const char* program : {"shell/Tunescout", "query/TunescoutQuery", "get/TunescoutGet"})
        fs::copy_file(build + "/" + program, folder + "/" + fs::path(program).filename().string());

    std::string runtime = testsupport::makeTempFolder("tunescout-runtime");
    for (const auto& [name, value] : std::map<std::string, std::string>{
             {"TUNESCOUT_DEVICE_ROOT", device.root()}, {"TUNESCOUT_STORAGE_CARDS", ""},
             {"TUNESCOUT_TIME_SCALE", kTimeScale}, {"TUNESCOUT_YOUTUBE_URL", web.base()},
             {"TUNESCOUT_GOOGLE_URL", web.base()}, {"TUNESCOUT_ARCHIVE_URL", web.base()},
             {"TUNESCOUT_OPENVERSE_URL", web.base()}, {"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", runtime},
             {"TUNESCOUT_MUSIC_DIR", ""}})
        setenv(name.c_str(), value.c_str(), 1);

    Check check;
    std::string databasePath = folder + "/dba/Tunescout_0.db";
    std::optional<platform::Process> program = platform::Process::start(folder + "/Tunescout", {});
    if (!program || !waitUntil(kStartLimit, [&] { return Database(databasePath).number(
                                                       "SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                                       "('Query', 'Music');") == 2; })) {
        std::fprintf(stderr, "three_programs_check: the desktop program made no database\n");
        return 1;
    }
    if (!Database(databasePath).run(kLedgerTriggers))
        return 1;

    std::vector<std::string> userArgs{std::to_string(seconds), std::to_string(std::random_device{}()),
                                      device.root() + "/user-ledger.txt"};
    for (int i = 0; i < kWords; ++i)
        userArgs.push_back(wordOf(i));
    std::printf("three_programs_check: the user acts for %ld s (seed %s)\n", seconds, userArgs[1].c_str());
    std::fflush(stdout);
    std::optional<platform::Process> user = platform::Process::start(build + "/tests/stress/stress_user", userArgs);
    check.rule(user.has_value(), "the stand-in user starts");
    if (!user)
        return 1;
    int userExit = user->wait();
    check.rule(userExit == 0, "the stand-in user ends with 0 (got " + std::to_string(userExit) + ")");
    check.rule(program->running(), "the desktop program still runs after the user's actions");
    check.rule(workersOf(folder).size() == 2, "both workers run");

    // The workers finish what was asked: every search searched, every wanted copy filed.
    bool settled = waitUntil(kSettleLimit, [&] {
        Database db(databasePath);
        return db.number("SELECT (SELECT COUNT(*) FROM Query WHERE Processed = 0) + "
                         "(SELECT COUNT(*) FROM Music WHERE Valid = 1 AND (Preview = 1 OR Full = 1));") == 0;
    });
    check.rule(settled, "the workers finish every search and copy within " +
                            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSettleLimit).count()) +
                            " s");

    // The program ends (as when the session ends) and its workers with it.
    kill(program->pid(), SIGTERM);
    program->wait();
    check.rule(waitUntil(std::chrono::seconds(30), [&] { return workersOf(folder).empty(); }),
               "both workers end with the desktop program");

    Database db(databasePath);
    UserLedger ledger = readLedger(device.root() + "/user-ledger.txt");
    check.rule(db.one("PRAGMA integrity_check;") == "ok", "PRAGMA integrity_check is ok");

    // No write lost.
    std::map<int, std::string> queries;
    for (const std::string& row : db.rows("SELECT Id, UserQuery, Resolution, MaxResults, PreviewTime FROM Query;")) {
        std::istringstream fields(row);
        std::string id;
        std::getline(fields, id, '|');
        queries[std::stoi(id)] = row.substr(id.size() + 1);
    }
    for (const auto& [id, expected] : ledger.live) {
        auto found = queries.find(id);
        std::string want = expected.words + "|" + expected.settings;
        check.rule(found != queries.end(), "saved search " + std::to_string(id) + " (" + expected.words + ") is there");
        if (found != queries.end())
            check.rule(found->second == want, "search " + std::to_string(id) + " keeps its last settings: " + want +
                                                  ", found " + found->second);
    }
    for (int id : ledger.deleted)
        check.rule(!queries.contains(id), "deleted search " + std::to_string(id) + " is gone");
    check.rule(queries.size() == ledger.live.size(), "no search the user did not save (" +
                                                         std::to_string(queries.size()) + " rows, " +
                                                         std::to_string(ledger.live.size()) + " saved)");
    for (const std::string& line : ledger.moved)
        check.rule(false, "a re-save kept its search's id: " + line);
    check.rule(ledger.failed == 0, "every store operation of the user succeeded");

    // No duplicate item.
    for (const std::string& row : db.rows("SELECT QueryID, Domain, MusicID, COUNT(*) FROM Music "
                                          "GROUP BY QueryID, Domain, MusicID HAVING COUNT(*) > 1;"))
        check.rule(false, "an item is there once: " + row);

    // Copies and their rows.
    std::map<std::string, std::set<std::string>> retrieved;  // kind folder -> copy names of rows marked retrieved
    std::set<std::string> ofDeletedSearches;                  // copy names of items whose search was deleted
    int rowsOfDeletedSearches = 0;
    for (const std::string& row :
         db.rows("SELECT Domain, Preview, Full, QueryID IN (SELECT Id FROM Query), "
                 "CASE Domain WHEN 1 THEN Description ELSE '' END, MusicID FROM Music;")) {
        std::istringstream fields(row);
        std::string domain, preview, full, searchThere, fileType, musicId;
        std::getline(fields, domain, '|'), std::getline(fields, preview, '|'), std::getline(fields, full, '|');
        std::getline(fields, searchThere, '|'), std::getline(fields, fileType, '|'), std::getline(fields, musicId);
        std::string name = copyName(std::stoi(domain), fileType, musicId);
        if (searchThere == "0") {
            // Inserted after its search was deleted: the worker had the search in hand.
            ++rowsOfDeletedSearches;
            ofDeletedSearches.insert(name);
        }
        for (const auto& [kind, mark] : {std::pair{"Preview", preview}, std::pair{"Full", full}}) {
            if (mark != "2")
                continue;
            retrieved[kind].insert(name);
            check.rule(!name.empty() && fs::is_regular_file(folder + "/" + kind + "/" + name),
                       std::string("a row marked retrieved has its copy: ") + kind + "/" + name + " of " + musicId);
        }
    }
    for (const std::string& row : db.rows("SELECT Domain, FileType, MusicID FROM CheckDeleted;")) {
        std::istringstream fields(row);
        std::string domain, fileType, musicId;
        std::getline(fields, domain, '|'), std::getline(fields, fileType, '|'), std::getline(fields, musicId);
        ofDeletedSearches.insert(copyName(std::stoi(domain), fileType, musicId));
    }
    int copies = 0, copiesOfDeletedSearches = 0;
    for (const char* kind : {"Preview", "Full"}) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder + "/" + kind, error)) {
            std::string name = entry.path().filename();
            ++copies;
            if (retrieved[kind].contains(name))
                continue;
            bool deletedSearch = ofDeletedSearches.contains(name);
            copiesOfDeletedSearches += deletedSearch;
            check.rule(deletedSearch, std::string("a copy belongs to a row marked retrieved: ") + kind + "/" + name);
        }
    }

    std::printf("three_programs_check: searches saved %d, re-saved %d, deleted %d; user failures %d\n", ledger.saved,
                ledger.resaved, ledger.removed, ledger.failed);
    std::printf("three_programs_check: items inserted %d, deleted with their search %d, left of deleted searches %d\n",
                db.number("SELECT COUNT(*) FROM CheckInserted;"), db.number("SELECT COUNT(*) FROM CheckDeleted;"),
                rowsOfDeletedSearches);
    std::printf("three_programs_check: copies filed %d (previews %d, full %d); copies on the device %d, of them of "
                "deleted searches %d\n",
                db.number("SELECT COUNT(*) FROM CheckFiled;"), db.number("SELECT COUNT(*) FROM CheckFiled WHERE Kind = 2;"),
                db.number("SELECT COUNT(*) FROM CheckFiled WHERE Kind = 3;"), copies, copiesOfDeletedSearches);
    std::printf("three_programs_check: searches there at the end %zu; violated rules %d\n", queries.size(),
                check.violations);
    testsupport::removeTree(runtime);
    return check.violations == 0 ? 0 : 1;
}
