/*
 * Checks the records of searches (Query) and their found items (Music) against a real SQLite file.
 * The tests act through the store's functions and mostly read the outcome back as plain SQL with
 * one() and rows(), so what a function returns and what it wrote are checked apart. The operations
 * share one connection: a failed statement closes it and the next operation reopens it, which
 * several tests bring about on purpose. Ids count up from 1 in a new database, and many
 * expectations name rows by these numbers.
 */
#include "store_fixture.h"

#include "platform/device_fs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {

class Records : public StoreTest {
protected:
    void SetUp() override {
        startDevice("", "\\Program Files\\Tunescout");
        prepare();
    }
    // Returns the id of the search whether the save added it or found it, since SaveQuery gives 1
    // in both cases. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    int save(const std::string& text, int type = 1, int resolution = 1, int max = 20, int preview = 6) {
        int id = 0;
        EXPECT_EQ(store::SaveQuery(text, type, resolution, max, preview, id), 1) << text;
        return id;
    }
    // The resolution decides which copy the new row waits for: 2 sets Preview to 1, 3 sets Full to
    // 1, and 1 sets neither. The optional existed pointer tells whether the row was already there.
    int insert(int queryId, const std::string& musicId, int resolution = 2, int domain = 0, int* existed = nullptr) {
        int id = 0, ex = 0;
        EXPECT_EQ(store::InsertMusic(queryId, domain, resolution, musicId, "title", 100, "desc", 6, id, ex), 1);
        if (existed)
            *existed = ex;
        return id;
    }
};

TEST_F(Records, FirstStartCreatesTablesAndLaterStartsAreHarmless) {
    // SQLite keeps the column list as it was written, so a changed name, type or even a space
    // fails this comparison.
    EXPECT_EQ(rows("SELECT sql FROM sqlite_master WHERE name = 'Query';"),
              (std::vector<std::string>{"CREATE TABLE Query (Id INT UNIQUE, UserQuery TEXT, QueryType INT, "
                                        "Resolution INT, MaxResults INT, PreviewTime INT, Hits INT, Processed INT)"}));
    EXPECT_EQ(store::HighestQueryId(), 0);
    EXPECT_EQ(store::HighestMusicId(), 0);
    EXPECT_EQ(save("blue moon"), 1);
    EXPECT_EQ(insert(1, "abc"), 1);

    // A later start of another program on the same file.
    store::ResetStorageState();
    store::SetInstallFolder("\\Program Files\\Tunescout");
    testing::internal::CaptureStderr();
    // The tables are there already, so both CREATE statements fail. These errors are expected at a
    // later start and must not harm the existing rows; the failure also closes the connection,
    // which the save below has to reopen.
    store::PrepareStore(1);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("SQL error: table Query already exists\n"), std::string::npos) << errors;
    EXPECT_NE(errors.find("SQL error: table Music already exists\n"), std::string::npos) << errors;
    EXPECT_EQ(save("next"), 2) << "the next operation reopens the connection";
    EXPECT_EQ(one("SELECT COUNT(*) FROM Music;"), "1");
}

TEST_F(Records, FailedStatementClosesAndNextOperationReopens) {
    testing::internal::CaptureStderr();
    EXPECT_NE(store::ExecuteStatement("UPDATE NoSuchTable SET x = 1;"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "SQL error: no such table: NoSuchTable\n");
    // No call opens the database in between: the statement succeeds only because the store
    // reconnects by itself.
    EXPECT_EQ(store::ExecuteStatement("UPDATE Query SET Hits = 0;"), 0);

    testing::internal::CaptureStdout();
    int id = 0;
    // With no rows to hand out, the listing returns 0 and prints nothing; the captured text
    // therefore comes from the lookup after the DROP.
    EXPECT_EQ(store::ListMusicOfQuery(1, 1, [](const store::MusicRow&) { return store::RowAction::Accept; }), 0);
    store::ExecuteStatement("DROP TABLE Music;");
    // A lookup whose statement cannot be compiled returns 0 and reports on standard output, unlike
    // ExecuteStatement, which reports on standard error.
    EXPECT_EQ(store::FindMusic(1, "abc", 0, id), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't open database: no such table: Music\n");
}

// Only the start-up creates the database. A file removed while the programs run
// must not come back empty (without tables) when the connection is reopened.
TEST_F(Records, AReopenNeverCreatesARemovedDatabase) {
    save("blue moon");
    const std::string host = device->host(databaseFile());
    // On the host a removed file lives on for whoever has it open. The store would go on writing
    // to it unseen, so the connection has to be closed before the save can show how a reopen
    // behaves.
    ASSERT_EQ(std::remove(host.c_str()), 0);
    testing::internal::CaptureStderr();
    store::ExecuteStatement("UPDATE NoSuchTable SET x = 1;");  // a failed statement closes the connection

    int id = 0;
    EXPECT_EQ(store::SaveQuery("next", 1, 1, 20, 6, id), 0);
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(host));
    EXPECT_NE(errors.find("Can't open database: "), std::string::npos) << errors;
}

// Descriptors of this process open on a file (host path).
int descriptorsOpenOn(const std::string& host) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor can vanish between the listing and the read of its link. With the error
        // code that gives an empty path, which does not match, instead of an exception.
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) == host)
            ++count;
    }
    return count;
}

// A statement that fails while a listing's rows are handed out closes the
// connection under the live listing statement; the connection must still go,
// with its file descriptor, once that statement is done.
TEST_F(Records, ClosingUnderALiveStatementLeaksNothing) {
    int q = save("blue moon", 1, 2);
    insert(q, "a");
    insert(q, "b");
    const std::string host = device->host(databaseFile());
    // The starting point: exactly one descriptor. Without it, the 0 expected later could also mean
    // that the path never matched.
    ASSERT_EQ(descriptorsOpenOn(host), 1);

    testing::internal::CaptureStderr();
    // The callback runs while the listing's statement stands on its first row. A plain
    // sqlite3_close refuses as long as a statement is unfinished, so a close that ignored this
    // would leave the connection and its descriptor behind.
    store::ListMusicOfQuery(q, 1, [](const store::MusicRow&) {
        store::ExecuteStatement("UPDATE NoSuchTable SET x = 1;");
        return store::RowAction::End;
    });
    testing::internal::GetCapturedStderr();

    // The listing has returned and its statement is done, so the connection closed inside the
    // callback must be gone by now.
    EXPECT_EQ(descriptorsOpenOn(host), 0);
    EXPECT_EQ(store::CountMusicOfQuery(q), 2) << "the next operation opens a new connection";
    EXPECT_EQ(descriptorsOpenOn(host), 1);
}

// The search starts its hit count from this number: a count that could not be
// read must not pass for "no rows yet".
TEST_F(Records, ACountThatCannotBeReadIsMinusOne) {
    int q = save("blue moon", 1, 2);
    insert(q, "a");
    ASSERT_EQ(store::CountMusicOfQuery(q), 1);  // the connection is open and knows the tables
    sqlite3_busy_timeout(store::detail::Connection(), 50);  // rather than the 10 s of the programs
    sqlite3* other = nullptr;
    // SQLite's locks also hold between two connections of one process, so a second connection can
    // play the other program.
    ASSERT_EQ(sqlite3_open(device->host(databaseFile()).c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps out readers too, not only writers, when SQLite works with a
    // rollback journal.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(store::CountMusicOfQuery(q), -1) << "the statement compiles, but its step meets the lock";

    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The failed count leaves no lasting mark: with the lock gone the same call gives the true
    // number again.
    EXPECT_EQ(store::CountMusicOfQuery(q), 1);
}

// While another program holds the database, the counts say they cannot be
// read and a save fails whole: no search is added twice for a lookup that
// met the lock, and a settings change that could not be written is no success.
TEST_F(Records, ALockedDatabaseFailsCountsAndSaves) {
    int q = save("blue moon", 1, 1);
    insert(q, "a");
    insert(q, "b");
    // The third row is hidden at once, so the count of valid rows for this search is 2, not 3.
    store::InvalidateMusic(q, insert(q, "hidden"));
    save("empty", 1, 1);
    EXPECT_EQ(store::CountQueries(), 2);
    // The search without rows has no entry in the map; it is not listed with 0.
    EXPECT_EQ(store::CountValidMusicOfEveryQuery(), (std::map<int, int>{{q, 2}}));
    store::SetBusyTimeout(50);  // rather than the 10 s of the workers
    int id = 0;
    {
        // The lock has to end with this block, because the BEGIN IMMEDIATE further down needs the
        // write lock for itself.
        testsupport::DatabaseLock lock(device->host(databaseFile()));
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(store::CountQueries(), -1);
        // No map at all, as opposed to an empty map, which would say that no search has valid
        // rows.
        EXPECT_EQ(store::CountValidMusicOfEveryQuery(), std::nullopt);
        // The first save would change an existing search and the second would add a new one. Both
        // fail at the lock, and the rows checked at the end show that neither left a trace.
        EXPECT_EQ(store::SaveQuery("blue moon", 1, 3, 20, 6, id), 0);
        EXPECT_EQ(store::SaveQuery("night train", 1, 1, 20, 6, id), 0);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(device->host(databaseFile()).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock but still lets others read. The save thus gets past its
    // lookup and fails at the update, a different path from the full lock above.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(store::SaveQuery("blue moon", 1, 3, 20, 6, id), 0) << "found, but the change cannot be written";
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store::SetBusyTimeout(store::kDefaultBusyTimeoutMs);

    // Still two searches, and "blue moon" still has resolution 1. The next save, with the lock
    // gone, makes the same change under the same id.
    EXPECT_EQ(rows("SELECT UserQuery, Resolution FROM Query ORDER BY Id;"),
              (std::vector<std::string>{"blue moon|1", "empty|1"}));
    EXPECT_EQ(store::SaveQuery("blue moon", 1, 3, 20, 6, id), 1);
    EXPECT_EQ(id, q);
}

TEST_F(Records, QuotesAreCleanedAndValuesAreNeverSql) {
    // Each single quote is stored as a blank. The lookup cleans its text in the same way;
    // otherwise the second save would miss the record and add another.
    int id = save("don't stop");
    EXPECT_EQ(one("SELECT UserQuery FROM Query;"), "don t stop");
    EXPECT_EQ(save("don't stop"), id) << "the same text as typed finds the record";
    EXPECT_EQ(one("SELECT COUNT(*) FROM Query;"), "1");

    const std::string hostile = "x'); DROP TABLE Music; --";
    int musicId = insert(id, hostile);
    EXPECT_EQ(one("SELECT MusicID FROM Music WHERE Id = " + std::to_string(musicId) + ";"),
              "x ); DROP TABLE Music; --");
    int found = 0;
    // Searched with the uncleaned identifier: FindMusic has to clean it too, or it would not match
    // the stored text.
    EXPECT_EQ(store::FindMusic(id, hostile, 0, found), 1);
    EXPECT_EQ(found, musicId);
    int titleId = 0, existed = 0;
    ASSERT_EQ(store::InsertMusic(id, 1, 1, "http://h/a.mp3", "it's \"here\"", 5, "a'b", 6, titleId, existed), 1);
    // Only single quotes become blanks; double quotes stay as they are.
    EXPECT_EQ(one("SELECT Title, Description FROM Music WHERE Id = " + std::to_string(titleId) + ";"),
              "it s \"here\"|a b");
}

TEST_F(Records, SaveQueryInsertsUpdatesOrLeavesAlone) {
    int allWords = save("blue moon", 1, 1, 20, 6);
    EXPECT_EQ(save("blue moon", 1, 1, 20, 6), allWords);
    EXPECT_EQ(one("SELECT COUNT(*) FROM Query;"), "1");
    // The text alone is not the key: with type 4 the same words get a record of their own, here id
    // 2.
    EXPECT_EQ(save("blue moon", 4, 1, 20, 6), allWords + 1) << "another query type is another search";
    EXPECT_EQ(one("SELECT Hits, Processed FROM Query WHERE Id = 2;"), "0|0");

    struct Case {
        int resolution, max, preview;
        std::string expected;  // Resolution|MaxResults|PreviewTime|Processed
    } cases[] = {
        {1, 20, 6, "1|20|6|1"},   // unchanged: nothing written
        {1, 50, 6, "1|50|6|0"},   // more results
        {1, 50, 9, "1|50|9|0"},   // longer previews
        {3, 50, 9, "3|50|9|0"},   // full copies
    };
    // The cases build on each other, each starting from the settings the one before left.
    // Processed is set to 1 first, so a 0 afterwards can only come from the save. For example,
    // going from 20 to 50 results gives 1|50|6|0, while saving 20 again leaves the 1.
    for (const Case& c : cases) {
        store::SetQueryProcessed(allWords, 1);
        save("blue moon", 1, c.resolution, c.max, c.preview);
        EXPECT_EQ(one("SELECT Resolution, MaxResults, PreviewTime, Processed FROM Query WHERE Id = 1;"), c.expected);
    }
}

TEST_F(Records, ResolutionChangeWantsCopiesOfEveryRow) {
    int q = save("blue moon", 1, 1);
    int other = save("other", 1, 1);
    int a = insert(q, "a", 1);
    int b = insert(q, "b", 1);
    insert(other, "c", 1);
    store::MarkMusicRetrieved(q, a, 2);
    // Gives the row the value 2 of a retrieved preview directly, so the change of resolution has
    // something to turn back into 1.
    store::ExecuteStatement("UPDATE Music SET Preview = 2 WHERE Id = " + std::to_string(a) + ";");
    store::InvalidateMusic(q, b);

    // From links to previews: rows 1 (retrieved) and 2 (hidden) both get Preview 1, while row 3
    // belongs to the other search and keeps 0.
    save("blue moon", 1, 2);
    EXPECT_EQ(rows("SELECT Id, Preview, Full FROM Music ORDER BY Id;"),
              (std::vector<std::string>{"1|1|0", "2|1|0", "3|0|0"}))
        << "retrieved and hidden rows are wanted again; other queries untouched";
    // Asking for full copies sets Full to 1 and leaves the wish for previews standing.
    save("blue moon", 1, 3);
    EXPECT_EQ(rows("SELECT Preview, Full FROM Music WHERE QueryID = 1 ORDER BY Id;"),
              (std::vector<std::string>{"1|1", "1|1"}));
    save("blue moon", 1, 1);
    EXPECT_EQ(rows("SELECT Preview, Full FROM Music WHERE QueryID = 1 ORDER BY Id;"),
              (std::vector<std::string>{"1|1", "1|1"}))
        << "going back to links touches no row";
}

TEST_F(Records, LoadQueryListFillsAtMost256SlotsInTableOrder) {
    // One transaction for the 300 inserts, so SQLite commits once instead of once per row.
    store::ExecuteStatement("BEGIN;");
    for (int i = 1; i <= 300; ++i)
        store::ExecuteStatement("INSERT INTO Query VALUES (" + std::to_string(i) + ", 'q" + std::to_string(i) +
                                "', 1, 2, 20, 6, 0, " + (i == 2 ? "1" : "0") + ");");
    store::ExecuteStatement("COMMIT;");

    store::QueryList& list = store::TheQueryList();
    // Every slot gets old values, so one that the load fails to overwrite or clear is noticed.
    for (auto& slot : list.slots) {
        slot.text = "stale";
        slot.processed = 1;
        slot.hits = 9;
    }
    testing::internal::CaptureStdout();
    // With 1 the load leaves out processed searches, here only number 2; with 0, as used further
    // down, it takes them all.
    EXPECT_EQ(store::LoadQueryList(1), 1);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.substr(0, 12), "1. q1\n3. q3\n");
    EXPECT_EQ(list.slots[0].id, 1);
    EXPECT_EQ(list.slots[1].id, 3) << "processed rows are left out";
    // The last slot holds the 256th row taken. As number 2 is left out that is id 257, and ids 258
    // to 300 find no room.
    EXPECT_EQ(list.slots[255].id, 257);
    EXPECT_EQ(list.slots[255].text, "q257");
    EXPECT_EQ(list.slots[255].resolution, 2);
    EXPECT_EQ(list.slots[255].maxResults, 20);
    EXPECT_EQ(list.slots[255].previewTime, 6);
    for (const auto& slot : list.slots) {
        EXPECT_EQ(slot.processed, 0);
        EXPECT_EQ(slot.hits, 0);
    }

    testing::internal::CaptureStdout();
    EXPECT_EQ(store::LoadQueryList(0), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(list.slots[1].id, 2);

    store::ExecuteStatement("DELETE FROM Query;");
    // An empty table gives 0, and the texts of the previous load must be cleared, not left in the
    // slots.
    EXPECT_EQ(store::LoadQueryList(0), 0);
    for (const auto& slot : list.slots)
        EXPECT_TRUE(slot.text.empty());
}

TEST_F(Records, DeleteQueryRemovesRowsButNotFiles) {
    int q = save("blue moon", 1, 2);
    int keep = save("keep", 1, 2);
    insert(q, "a");
    insert(q, "b");
    insert(keep, "c");
    // The folders must exist first, since an ofstream creates a file but no directories.
    store::CreateFolderChain("\\Program Files\\Tunescout\\Preview");
    std::ofstream(device->host("\\Program Files\\Tunescout\\Preview\\a.flv")) << "data";

    EXPECT_EQ(store::DeleteQuery(q), 1);
    EXPECT_EQ(rows("SELECT Id FROM Query;"), (std::vector<std::string>{std::to_string(keep)}));
    EXPECT_EQ(rows("SELECT MusicID FROM Music;"), (std::vector<std::string>{"c"}));
    // The file bears the identifier of a deleted row and still has to be there: deleting a search
    // touches the database only.
    EXPECT_TRUE(platform::fileExists("\\Program Files\\Tunescout\\Preview\\a.flv"));
}

TEST_F(Records, SetQueryResultWritesOutcome) {
    int q = save("blue moon", 1, 2, 30, 6);
    // The arguments after the id are the processed mark, the maximum and the hits; the last two
    // are the resolution and preview time the search ran with. 30, 2 and 6 match the saved record,
    // so the outcome is written.
    EXPECT_EQ(store::SetQueryResult(q, 1, 30, 12, 2, 6), 1);
    EXPECT_EQ(one("SELECT Processed, MaxResults, Hits FROM Query;"), "1|30|12");
    int id = 0, resolution = 0, max = 0, preview = 0;
    EXPECT_EQ(store::FindQuery("blue moon", 1, id, resolution, max, preview), 1);
    EXPECT_EQ(max, 30);
    EXPECT_EQ(store::FindQuery("blue moon", 2, id, resolution, max, preview), 0);
}

// The user saved the search again while the worker searched with the old
// settings: the outcome of the old search overwrites neither the new settings
// nor the mark that the search is to be made again.
TEST_F(Records, SetQueryResultLeavesASearchSavedAgainMeanwhile) {
    struct Case {
        int resolution, max, preview;
    };
    // Each case differs from the old settings 2, 30, 6 in one value only, so each of the three
    // comparisons is tested by itself.
    for (Case newer : {Case{3, 30, 6}, Case{2, 40, 6}, Case{2, 30, 9}}) {
        int q = save("blue moon", 1, 2, 30, 6);
        save("blue moon", 1, newer.resolution, newer.max, newer.preview);
        // The result is 1 although no row is changed: an outcome that no longer applies is not an
        // error.
        EXPECT_EQ(store::SetQueryResult(q, 1, 30, 12, 2, 6), 1);
        EXPECT_EQ(one("SELECT Processed, Resolution, MaxResults, PreviewTime, Hits FROM Query;"),
                  "0|" + std::to_string(newer.resolution) + "|" + std::to_string(newer.max) + "|" +
                      std::to_string(newer.preview) + "|0")
            << newer.resolution << " " << newer.max << " " << newer.preview;
        // Removes the record, so the next round inserts it anew and the queries without a WHERE
        // see a single row.
        EXPECT_EQ(store::DeleteQuery(q), 1);
    }
}

TEST_F(Records, InsertMusicKeysOnQueryDomainAndId) {
    int q = save("blue moon", 1, 2);
    int other = save("other", 1, 3);
    int existed = -1;
    int first = insert(q, "vid", 2, 0, &existed);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(insert(q, "vid", 2, 0, &existed), first);
    EXPECT_EQ(existed, 1);
    // A row the user has hidden must stay hidden when a later search finds the item again, so the
    // insert reports it as existing and leaves Valid at 0.
    store::InvalidateMusic(q, first);
    EXPECT_EQ(insert(q, "vid", 2, 0, &existed), first) << "a hidden row is not inserted again";
    EXPECT_EQ(existed, 1);
    EXPECT_EQ(one("SELECT Valid FROM Music WHERE Id = 1;"), "0");
    EXPECT_EQ(insert(q, "vid", 2, 1, &existed), 2) << "another domain";
    EXPECT_EQ(insert(other, "vid", 3, 0, &existed), 3) << "another query";
    // Preview and Full follow the resolution of each insert: 2 gives 1|0 and 3 gives 0|1.
    EXPECT_EQ(rows("SELECT QueryID, Domain, Valid, Preview, Full, PreviewTime FROM Music ORDER BY Id;"),
              (std::vector<std::string>{"1|0|0|1|0|6", "1|1|1|1|0|6", "2|0|1|0|1|6"}));
    int id = 7;
    EXPECT_EQ(store::InsertMusic(q, 0, 2, "", "t", 1, "d", 6, id, existed), 0) << "no media identifier";

    // Only 1039 of the 1100 characters are kept. The lookup must cut at the same place; comparing
    // the full text would never match and would add a new row each time.
    std::string longId(1100, 'k');
    int longRow = insert(q, longId);
    EXPECT_EQ(one("SELECT length(MusicID) FROM Music WHERE Id = " + std::to_string(longRow) + ";"), "1039");
    EXPECT_EQ(insert(q, longId, 2, 0, &existed), longRow);
    EXPECT_EQ(existed, 1) << "the cut identifier is the key";
}

TEST_F(Records, LinksOnlyRowsAreNeverPending) {
    int q = save("links", 1, 1);
    insert(q, "a", 1);
    store::PendingMusic p;
    // The first argument picks the kind of copy: 1 asks for previews, 0 for full copies. A row
    // inserted with resolution 1 waits for neither.
    EXPECT_EQ(store::NextPendingMusic(1, -1, p), 0);
    EXPECT_EQ(store::NextPendingMusic(0, -1, p), 0);
}

TEST_F(Records, NextPendingMusicTakesSmallestIdAboveBound) {
    int q = save("blue moon", 1, 2);
    int other = save("other", 1, 1);
    // Odd ids go to the search with previews and even ids to the one with links only, so the
    // wanted rows have gaps between them.
    for (int i = 1; i <= 8; ++i)
        insert(i % 2 ? q : other, "m" + std::to_string(i), i % 2 ? 2 : 1);
    // Pending previews: 1, 3, 5, 7. Hide 5.
    store::InvalidateMusic(q, 5);
    // With 1 retrieved and 5 hidden, only 3 and 7 are still pending.
    store::MarkMusicRetrieved(q, 1, 2);

    struct Case {
        int bound;
        int expected;  // 0: nothing
    } cases[] = {{-1, 3}, {0, 3}, {3, 7}, {5, 7}, {7, 0}, {100, 0}};
    for (const Case& c : cases) {
        store::PendingMusic p;
        int found = store::NextPendingMusic(1, c.bound, p);
        EXPECT_EQ(found, c.expected ? 1 : 0) << "bound " << c.bound;
        if (found) {
            EXPECT_EQ(p.id, c.expected);
            EXPECT_EQ(p.queryId, q);
            EXPECT_EQ(p.musicId, "m" + std::to_string(c.expected));
            EXPECT_EQ(p.domain, 0);
            EXPECT_EQ(p.length, 100);
            EXPECT_EQ(p.previewTime, 6);
        }
    }
    store::PendingMusic p;
    EXPECT_EQ(store::NextPendingMusic(0, -1, p), 0) << "no full copy is wanted";
    // Row 3 belongs to the first search, so this mark fits no row. The call still returns 1, and
    // the row stays pending.
    EXPECT_EQ(store::MarkMusicRetrieved(other, 3, 2), 1);
    EXPECT_EQ(one("SELECT Preview FROM Music WHERE Id = 3;"), "1") << "the mark needs the right query too";
}

TEST_F(Records, CountListAndHide) {
    int q = save("blue moon", 1, 2);
    for (int i = 1; i <= 5; ++i)
        insert(q, "m" + std::to_string(i));
    // After these calls 2 is hidden, 3 has its preview, 4 has its full copy, and 1 and 5 still
    // wait.
    store::InvalidateMusic(q, 2);
    store::MarkMusicRetrieved(q, 3, 2);
    store::MarkMusicRetrieved(q, 4, 3);

    EXPECT_EQ(store::CountValidMusic(q), 4);
    EXPECT_EQ(store::CountMusicOfQuery(q), 5) << "hidden rows count for the worker";
    EXPECT_EQ(store::CountMusicOfQuery(99), 0);
    EXPECT_EQ(store::CountValidMusic(99), 0);

    // Collects the ids handed to the callback and adds the operation's result, so one comparison
    // checks the rows, their order and the return value.
    auto list = [&](int view, std::function<store::RowAction(const store::MusicRow&)> decide) {
        std::vector<int> seen;
        int result = store::ListMusicOfQuery(q, view, [&](const store::MusicRow& row) {
            seen.push_back(row.id);
            return decide(row);
        });
        seen.push_back(result);  // last entry: the operation's result
        return seen;
    };
    auto accept = [](const store::MusicRow&) { return store::RowAction::Accept; };
    // View 1 shows all valid rows, view 2 those with a retrieved preview, and view 3 those with a
    // retrieved full copy. A view of 7 behaves like 3.
    EXPECT_EQ(list(1, accept), (std::vector<int>{1, 3, 4, 5, 1}));
    EXPECT_EQ(list(2, accept), (std::vector<int>{3, 1}));
    EXPECT_EQ(list(3, accept), (std::vector<int>{4, 1}));
    EXPECT_EQ(list(7, accept), (std::vector<int>{4, 1}));
    // Skipped rows are handed out like the others, but the result is 0: it does not simply say
    // that rows were found.
    EXPECT_EQ(list(1, [](const store::MusicRow&) { return store::RowAction::Skip; }), (std::vector<int>{1, 3, 4, 5, 0}));
    // End at row 3 stops the listing, so 4 and 5 are not handed out.
    EXPECT_EQ(list(1, [](const store::MusicRow& r) { return r.id == 3 ? store::RowAction::End : store::RowAction::Accept; }),
              (std::vector<int>{1, 3, 1}));

    store::MusicRow first;
    store::ListMusicOfQuery(q, 1, [&](const store::MusicRow& row) {
        // Copied so that the values can be checked after the listing is over.
        first = row;
        return store::RowAction::End;
    });
    EXPECT_EQ(first.title, "title");
    EXPECT_EQ(first.length, 100);
    EXPECT_EQ(first.description, "desc");
    EXPECT_EQ(first.musicId, "m1");
}

TEST_F(Records, IndexesComeWithoutChangingTheTables) {
    // Indexes that SQLite makes itself for UNIQUE columns have no SQL text; the condition leaves
    // them out.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name;"),
              (std::vector<std::string>{"MusicByKey", "MusicFullWanted", "MusicPreviewWanted", "MusicValidByQuery"}));
    // Asks for the plan instead of running the query. An index that exists but that SQLite does
    // not choose for this search would fail here.
    EXPECT_EQ(one("EXPLAIN QUERY PLAN SELECT Id, QueryID, MusicID, Domain, Length, PreviewTime FROM Music "
                  "WHERE Id > 5 AND Valid = 1 AND Preview = 1 ORDER BY Id LIMIT 1;")
                  .find("MusicPreviewWanted") != std::string::npos,
              true);
}

}  // namespace
