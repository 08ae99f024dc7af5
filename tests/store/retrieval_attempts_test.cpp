// The get worker's record of failed retrievals: its own table beside the
// specified ones, the back-off it gives, and the reason a person reads.

#include "store_fixture.h"

#include "store/item_copies.h"

#include <cstdint>
#include <set>
#include <string>

namespace {

// Times here are in milliseconds, so every delay below is a multiple of this.
constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kNow = 1800000000000;  // 2027, in milliseconds

// Each test starts with a prepared database holding one saved search that wants full copies;
// queryId is its id, and the helpers use it unless told otherwise.
class Attempts : public StoreTest {
protected:
    // This replaces the fixture's SetUp, so it has to start the device itself. The order matters:
    // SaveQuery gives 0 while no database is prepared.
    void SetUp() override {
        startDevice("", "\\Program Files\\Tunescout");
        prepare();
        ASSERT_EQ(store::SaveQuery("blue moon", 1, store::kFull, 20, 5, queryId), 1);
    }
    // Adds a web file that wants its full copy to the fixture's search. The check is an EXPECT
    // because ASSERT needs a function returning void, and this one returns the new item's id.
    int insert(const std::string& musicId) {
        int id = 0, existed = 0;
        EXPECT_EQ(store::InsertMusic(queryId, store::kWebFile, store::kFull, musicId, "t", 100, " ", 5, id, existed), 1);
        return id;
    }
    // Records one failed try. A query of 0 stands for the fixture's search, since a default
    // argument cannot name the member queryId. The ASSERT inside ends only this helper, not the
    // test that calls it.
    void fail(int id, std::int64_t atMs, int status = 404, int kind = store::kFull, int query = 0) {
        ASSERT_EQ(store::RecordRetrievalFailure({query ? query : queryId, id, kind, 0, store::RetrievalOutcome::Failed,
                                                 0, 0, status, atMs}),
                  1);
    }
    // The Id NextDueMusic gives for full copies above -1, or 0 for none.
    int nextDue(std::int64_t nowMs, double timeScale) {
        // 0 can stand for "nothing due" because the tests compare the result only with ids of
        // inserted items.
        store::PendingMusic item;
        return store::NextDueMusic(0, -1, nowMs, timeScale, item) ? item.id : 0;
    }
    int queryId = 0;
};

TEST_F(Attempts, AnOldDatabaseGainsTheTableAndTheSpecifiedTablesStayAsTheyWere) {
    // The sql column holds the text of each CREATE TABLE, so comparing these rows before and after
    // shows a changed column as well as a missing table.
    const std::string tables = "SELECT name, sql FROM sqlite_master WHERE name IN ('Query', 'Music') ORDER BY name;";
    std::vector<std::string> specified = rows(tables);
    // A database made before the table existed.
    ASSERT_EQ(store::ExecuteStatement("DROP TABLE RetrievalAttempt;"), 0);
    // Proves the table is really gone, so that the count of 1 further down can only come from the
    // second prepare. Note that ExecuteStatement gives 0 for success, while SaveQuery and the
    // other calls that write here give 1.
    ASSERT_EQ(one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'RetrievalAttempt';"), "0");

    // Plays a new start of the program on the same file. startDevice would not do, because it
    // makes a new device and the old database would be lost; so the state is reset by hand and the
    // install folder set again after it.
    store::CloseDatabase();
    store::ResetStorageState();
    store::SetInstallFolder("\\Program Files\\Tunescout");
    prepare();

    EXPECT_EQ(one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'RetrievalAttempt';"), "1");
    EXPECT_EQ(rows(tables), specified);
}

TEST_F(Attempts, FailuresCountInARowASuccessClearsThemAndADeletedSearchTakesThemAlong) {
    // The four failures make three records: a's full copy with two failures, a's preview with one,
    // and b's full copy with one.
    int a = insert("a"), b = insert("b");
    fail(a, kNow, 404);
    fail(a, kNow + 1, 503);
    fail(a, kNow + 2, 403, store::kPreview);
    fail(b, kNow, 500);

    std::optional<store::RetrievalAttempt> full = store::FindRetrievalAttempt(queryId, a, store::kFull);
    ASSERT_TRUE(full);
    // Two tries of the same kind share one record: the count grows to 2, while the status and time
    // are those of the later try, 503 at kNow + 1.
    EXPECT_EQ(full->failures, 2);
    EXPECT_EQ(full->httpStatus, 503);
    EXPECT_EQ(full->lastTriedMs, kNow + 1);
    EXPECT_EQ(store::FindRetrievalAttempt(queryId, a, store::kPreview)->failures, 1) << "kinds count apart";

    // Clearing names one kind, as a success of the full copy says nothing about the preview; the
    // preview's record must outlive it.
    EXPECT_EQ(store::ClearRetrievalFailures(queryId, a, store::kFull), 1);
    EXPECT_FALSE(store::FindRetrievalAttempt(queryId, a, store::kFull));
    EXPECT_TRUE(store::FindRetrievalAttempt(queryId, a, store::kPreview));

    int other = 0;
    ASSERT_EQ(store::SaveQuery("other", 1, store::kFull, 20, 5, other), 1);
    int c = 0, existed = 0;
    store::InsertMusic(other, store::kWebFile, store::kFull, "c", "t", 100, " ", 5, c, existed);
    // Item c belongs to the second search, so its record must carry that search's id for the
    // deletion below to spare it.
    fail(c, kNow, 404, store::kFull, other);
    EXPECT_EQ(store::DeleteQuery(queryId), 1);
    // Deleting the first search removes the two records it still had, a's preview and b's full
    // copy, leaving only the row of c.
    EXPECT_EQ(rows("SELECT QueryId, MusicId FROM RetrievalAttempt;"),
              (std::vector<std::string>{std::to_string(other) + "|" + std::to_string(c)}));
}

TEST_F(Attempts, AFailedItemWaitsTwoToTheNMinutesAtMostADay) {
    // The wait is 2 to the power of the failure count in minutes, and none without a failure. Ten
    // failures give 1024 minutes, still under a day; eleven would give 2048 and are cut to 1440.
    // The 40 checks that a long row of failures stays at the cap, where 2 to the 40th no longer
    // fits in 32 bits.
    struct Case {
        int failures;
        std::int64_t delay;
    } cases[] = {{0, 0},           {1, 2 * kMinute},   {2, 4 * kMinute},  {5, 32 * kMinute},
                 {10, 1024 * kMinute}, {11, 1440 * kMinute}, {40, 1440 * kMinute}};
    for (const Case& c : cases)
        EXPECT_EQ(store::RetryDelayMs(c.failures), c.delay) << c.failures << " failures";
}

// Item a was inserted first and is chosen whenever its wait is over; b has no failures and is the
// answer as long as a waits.
TEST_F(Attempts, TheNextDueItemPassesOverThoseStillWaitingTimesTheTimeScale) {
    int a = insert("a"), b = insert("b");
    fail(a, kNow);
    fail(a, kNow);  // two in a row: 4 minutes
    // The wait ends at the last try plus the delay times the scale, and that very millisecond
    // already counts as due. Two failures give 240000 ms: at 239999 the answer is b, at 240000 it
    // is a. With scale 0.5 the border moves to 120000 ms.
    struct Case {
        std::int64_t now;
        double timeScale;
        int due;
    } cases[] = {
        {kNow, 1, b},
        {kNow + 4 * kMinute - 1, 1, b},
        {kNow + 4 * kMinute, 1, a},
        {kNow + 2 * kMinute, 0.5, a},
        {kNow + 2 * kMinute - 1, 0.5, b},
        {kNow, 0, a},  // time scale 0: no wait
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextDue(c.now, c.timeScale), c.due) << "at +" << (c.now - kNow) << " ms, scale " << c.timeScale;

    // A record of another search's item (an Id used again) does not hold this one back.
    ASSERT_EQ(store::ExecuteStatement("UPDATE RetrievalAttempt SET QueryId = QueryId + 100;"), 0);
    // The same question gave b in the first case above. The record still has a's id, but its
    // search id no longer matches, so it must not count.
    EXPECT_EQ(nextDue(kNow, 1), a);
    // Nor do Preview failures hold back a full copy.
    fail(a, kNow, 404, store::kPreview);
    // This failure is recorded under the right search and at the present moment, so the kind alone
    // keeps it from delaying the full copy.
    EXPECT_EQ(nextDue(kNow, 1), a);
}

// The desktop reads the listed items' flags and failures at once: only the
// ids asked for, only valid items of the query, each kind's failures apart.
TEST_F(Attempts, ItemCopiesBringTheFlagsAndEachKindsFailuresOfTheListedItems) {
    // Each item tries one filter: hidden is made invalid, unasked has a failure but is left out of
    // the request, and elsewhere, below, is requested although it belongs to another search.
    int a = insert("a"), b = insert("b"), hidden = insert("hidden"), unasked = insert("unasked");
    int other = 0;
    ASSERT_EQ(store::SaveQuery("other", 1, store::kFull, 20, 5, other), 1);
    int elsewhere = 0, existed = 0;
    ASSERT_EQ(store::InsertMusic(other, store::kYouTube, store::kPreview, "v", "t", 30, " ", 7, elsewhere, existed), 1);
    ASSERT_EQ(store::InvalidateMusic(queryId, hidden), 1);
    ASSERT_EQ(store::MarkMusicRetrieved(queryId, b, store::kFull), 1);
    fail(a, kNow, 403, store::kPreview);
    fail(a, kNow + 1, 404);
    fail(a, kNow + 2, 404);
    fail(unasked, kNow, 500);

    std::optional<std::map<int, store::ItemCopies>> items =
        store::ListItemCopies(queryId, {a, b, hidden, elsewhere});
    ASSERT_TRUE(items);
    // Of the four ids asked for, hidden and elsewhere drop out without making the call fail, which
    // leaves a and b.
    ASSERT_EQ(items->size(), 2u);
    const store::ItemCopies& first = items->at(a);
    EXPECT_EQ(first.domain, store::kWebFile);
    EXPECT_EQ(first.length, 100);
    EXPECT_EQ(first.previewTime, 5);
    // The flags and the failures are read independently: no preview of a is wanted, yet its
    // preview failure is still reported below.
    EXPECT_EQ(first.preview, store::kNotWanted);
    EXPECT_EQ(first.full, store::kWanted);
    ASSERT_TRUE(first.previewFailures && first.fullFailures);
    EXPECT_EQ(first.previewFailures->failures, 1);
    EXPECT_EQ(first.previewFailures->httpStatus, 403);
    EXPECT_EQ(first.fullFailures->failures, 2);
    EXPECT_EQ(first.fullFailures->lastTriedMs, kNow + 2);
    EXPECT_EQ(store::RetrievalFailureText(*first.fullFailures), "HTTP 404");
    const store::ItemCopies& second = items->at(b);
    EXPECT_EQ(second.full, store::kRetrieved);
    // An item without failures has empty optionals, not records with a count of 0.
    EXPECT_FALSE(second.previewFailures || second.fullFailures);
    // Asking for no ids is a valid request: the answer is present and empty.
    EXPECT_TRUE(store::ListItemCopies(queryId, {})->empty());
}

TEST(RetrievalFailureText, SaysWhyInWordsAPersonReads) {
    using Outcome = store::RetrievalOutcome;
    // The outcome is weighed along with the numbers. Code 15 with error 28 reads "could not write
    // the file" under Failed but "disk full" under DiskFull. NotDownloaded uses the status or the
    // transfer error if there is one: 404 gives "HTTP 404", and 200 means the page came but held
    // no address.
    struct Case {
        Outcome outcome;
        int code;
        std::uint32_t error;
        int status;
        const char* text;
    } cases[] = {
        {Outcome::Failed, 0, 0, 403, "HTTP 403"},
        {Outcome::Failed, 0, 0, 404, "HTTP 404"},
        {Outcome::Failed, 0, 0, 302, "HTTP 302, redirect not followed"},
        {Outcome::Failed, 4, 12029, 0, "could not connect"},
        {Outcome::Failed, 9, 12007, 0, "server not found"},
        {Outcome::Failed, 14, 12002, 200, "timed out"},
        {Outcome::Failed, 14, 12030, 200, "transfer broken off"},
        {Outcome::Failed, 9, 12045, 0, "secure connection failed"},
        {Outcome::Failed, 11, 0, 401, "HTTP 401"},
        {Outcome::Failed, 12, 0, 407, "HTTP 407"},
        {Outcome::Failed, 15, 28, 200, "could not write the file"},
        {Outcome::Failed, 9, 12152, 0, "transfer failed (code 9, error 12152)"},
        {Outcome::WebPage, 0, 0, 200, "a web page, not a media file"},
        {Outcome::Empty, 0, 0, 200, "empty answer"},
        {Outcome::NotFiled, 0, 0, 200, "could not be filed"},
        {Outcome::TooLarge, 0, 0, 200, "too large"},
        {Outcome::DiskFull, 15, 28, 200, "disk full"},
        {Outcome::NotDownloaded, 0, 0, 404, "HTTP 404"},  // the watch page is gone
        {Outcome::NotDownloaded, 0, 0, 200, "no video address on the video page"},
        {Outcome::NotDownloaded, 0, 0, 0, "address or file name not usable"},
        {Outcome::NotDownloaded, 4, 12029, 0, "could not connect"},
    };
    for (const Case& c : cases) {
        // The first four values and the time are the same in each case, so the text can depend
        // only on the outcome, code, error and status.
        store::RetrievalAttempt attempt{1, 1, 3, 1, c.outcome, c.code, c.error, c.status, kNow};
        EXPECT_EQ(store::RetrievalFailureText(attempt), c.text)
            << "outcome " << static_cast<int>(c.outcome) << ", code " << c.code << ", status " << c.status;
    }
}

// The desktop words a failure from its code and numbers, so these carry all
// that the English text holds.
TEST(RetrievalFailureReason, GivesTheCodeAndTheNumbersItsWordsName) {
    using Outcome = store::RetrievalOutcome;
    using Code = store::FailureCode;
    // first and second carry the numbers that the words need and are 0 otherwise. Code 11 without
    // a status still gives 401, so that number comes from the code. Error 12152 has no words of
    // its own, so both the code 9 and the error are handed on.
    struct Case {
        Outcome outcome;
        int code;
        std::uint32_t error;
        int status;
        Code expected;
        long long first, second;
    } cases[] = {
        {Outcome::Failed, 0, 0, 403, Code::HttpStatus, 403, 0},
        {Outcome::Failed, 0, 0, 307, Code::RedirectNotFollowed, 307, 0},
        {Outcome::Failed, 11, 0, 0, Code::HttpStatus, 401, 0},
        {Outcome::Failed, 12, 0, 200, Code::HeadersTooLong, 0, 0},
        {Outcome::Failed, 9, 12152, 0, Code::TransferFailed, 9, 12152},
        {Outcome::Failed, 4, 12029, 0, Code::CouldNotConnect, 0, 0},
        {Outcome::Failed, 0, 0, 200, Code::Failed, 0, 0},
        {Outcome::TooLarge, 0, 0, 200, Code::TooLarge, 0, 0},
        {Outcome::DiskFull, 15, 28, 200, Code::DiskFull, 0, 0},
    };
    for (const Case& c : cases) {
        store::RetrievalAttempt attempt{1, 1, 3, 1, c.outcome, c.code, c.error, c.status, kNow};
        store::FailureReason reason = store::RetrievalFailureReason(attempt);
        EXPECT_EQ(reason.code, c.expected) << "outcome " << static_cast<int>(c.outcome) << ", code " << c.code;
        EXPECT_EQ(reason.first, c.first) << "outcome " << static_cast<int>(c.outcome) << ", code " << c.code;
        EXPECT_EQ(reason.second, c.second) << "outcome " << static_cast<int>(c.outcome) << ", code " << c.code;
    }
    // A set drops equal strings, so its size reaches the count only if no two codes share their
    // words. The loop casts 0 up to the count, which needs the codes to be numbered from 0 without
    // gaps.
    std::set<std::string> words;
    for (int code = 0; code < store::kFailureCodeCount; ++code)
        words.insert(store::FailureCodeEnglish(static_cast<Code>(code)));
    EXPECT_EQ(words.size(), static_cast<size_t>(store::kFailureCodeCount)) << "each code has words of its own";
}

}  // namespace
