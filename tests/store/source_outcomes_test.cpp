// The query worker's record of each source's outcome per search: its own table
// beside the specified ones, when a source owes a search another pass, and the
// line a person reads.

#include "store_fixture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using store::Source;
using store::SourceState;

constexpr std::int64_t kMinute = 60 * 1000;
constexpr std::int64_t kNow = 1800000000000;  // 2027, in milliseconds

// Every test has one saved search, queryId, in a prepared database. Tests that need more searches
// save their own and pass the id to record.
class Outcomes : public StoreTest {
protected:
    void SetUp() override {
        startDevice("", "\\Program Files\\Tunescout");
        prepare();
        ASSERT_EQ(store::SaveQuery("blue moon", 1, store::kLinks, 20, 5, queryId), 1);
    }
    // Records the end of one pass of a source. A notBefore of 0 sets no earliest time for the next
    // pass, and a query of 0 means the fixture's search.
    void record(Source source, SourceState state, int added, std::int64_t atMs = kNow, std::int64_t notBefore = 0,
                int query = 0) {
        // The deleted-search test counts on this giving 1 also when the search is gone and no row
        // is kept.
        ASSERT_EQ(store::RecordSourceOutcome(query ? query : queryId, source, state, added, atMs, notBefore, 1.0), 1);
    }
    // Looks the source up in the search's whole list. A missing one fails the test without
    // stopping it, and the blank outcome returned lets the later checks run.
    store::SourceOutcome outcome(Source source) {
        for (const store::SourceOutcome& o : store::SourceOutcomesOfQuery(queryId))
            if (o.source == source)
                return o;
        ADD_FAILURE() << "no outcome of source " << static_cast<int>(source);
        return {};
    }
    // The ids LoadQueryListDue puts in the list, in order, and whether each is an owed pass only.
    std::vector<std::string> due(std::int64_t nowMs) {
        // Whatever the load prints is caught and dropped, so that it does not mix with the test's
        // own output.
        testing::internal::CaptureStdout();
        store::LoadQueryListDue(nowMs);
        testing::internal::GetCapturedStdout();
        std::vector<std::string> ids;
        // The list is made of slots, and one with an empty text is passed over as unused.
        for (const store::QueryRecord& r : store::TheQueryList().slots)
            if (!r.text.empty())
                ids.push_back(std::to_string(r.id) + (r.owedPassOnly ? " owed" : ""));
        return ids;
    }
    int queryId = 0;
};

TEST_F(Outcomes, AnOldDatabaseGainsTheTableAndTheSpecifiedTablesStayAsTheyWere) {
    const std::string tables = "SELECT name, sql FROM sqlite_master WHERE name IN ('Query', 'Music') ORDER BY name;";
    std::vector<std::string> specified = rows(tables);
    // Takes the database back to the state before this table existed. The specified tables were
    // read first, to be compared after the restart.
    ASSERT_EQ(store::ExecuteStatement("DROP TABLE SourceOutcome;"), 0);

    // Closing and resetting stand for a new program start. The device is kept, so prepare opens
    // the same file and has to add the table to it.
    store::CloseDatabase();
    store::ResetStorageState();
    store::SetInstallFolder("\\Program Files\\Tunescout");
    prepare();

    EXPECT_EQ(one("SELECT COUNT(*) FROM sqlite_master WHERE name = 'SourceOutcome';"), "1");
    EXPECT_EQ(rows(tables), specified);
}

TEST_F(Outcomes, FoundCountsAddUpOverPassesAndASourceThatHasNotSearchedOwesAPassAfterItsDelay) {
    // A first miss alone would allow a new pass after 1 minute. The cool-down ends at 5 minutes,
    // and the later of the two times wins.
    record(Source::Archive, SourceState::Refused, 3, kNow, kNow + 5 * kMinute);
    store::SourceOutcome archive = outcome(Source::Archive);
    EXPECT_EQ(archive.state, SourceState::Refused);
    EXPECT_EQ(archive.found, 3) << "what a refused pass stored before the refusal counts";
    EXPECT_EQ(archive.misses, 1);
    EXPECT_EQ(archive.retryAtMs, kNow + 5 * kMinute) << "not before the cool-down's end";

    // No cool-down this time, so the delay for two misses counts from this pass: 10 + 2 = 12
    // minutes after kNow.
    record(Source::Archive, SourceState::NoAnswer, 0, kNow + 10 * kMinute);
    archive = outcome(Source::Archive);
    EXPECT_EQ(archive.misses, 2);
    EXPECT_EQ(archive.retryAtMs, kNow + 12 * kMinute) << "the second miss in a row waits 2 min";

    // The count adds to what earlier passes stored, 3 + 0 + 4 = 7, while a pass that did search
    // ends the row of misses.
    record(Source::Archive, SourceState::Found, 4, kNow + 20 * kMinute);
    archive = outcome(Source::Archive);
    EXPECT_EQ(archive.state, SourceState::Found);
    EXPECT_EQ(archive.found, 7);
    EXPECT_EQ(archive.misses, 0);

    // A finished pass that brought no items is stored under a state of its own, so the caller need
    // not tell the two apart.
    record(Source::Openverse, SourceState::Found, 0);
    EXPECT_EQ(outcome(Source::Openverse).state, SourceState::NothingFound);
    record(Source::WebIndex, SourceState::Off, 0);
    EXPECT_EQ(outcome(Source::WebIndex).retryAtMs, 0) << "a source that is off owes nothing";

    // The wait doubles from 1 minute, 2 to the power of misses - 1, up to half an hour. Five
    // misses give 16 minutes; six would give 32 and are cut to 30. With 60 misses the uncapped
    // number of milliseconds would not fit in 64 bits.
    struct Case {
        int misses;
        std::int64_t delay;
    } cases[] = {{0, 0}, {1, kMinute}, {2, 2 * kMinute}, {5, 16 * kMinute}, {6, 30 * kMinute}, {60, 30 * kMinute}};
    for (const Case& c : cases)
        EXPECT_EQ(store::SourceRetryDelayMs(c.misses), c.delay) << c.misses << " misses";
}

TEST_F(Outcomes, TheWorkerListHasUnprocessedSearchesFirstThenThoseOwedAPassWhoseTimeHasCome) {
    int owed = 0, later = 0, done = 0, fresh = 0;
    // The pairs hold pointers, so that the loop fills the four variables above. Only the first
    // names its type; the others take it from there.
    for (auto [text, id] : {std::pair{"owed", &owed}, {"later", &later}, {"done", &done}, {"fresh", &fresh}})
        ASSERT_EQ(store::SaveQuery(text, 1, store::kLinks, 20, 5, *id), 1);
    // fresh is left out and so stays unprocessed. The fixture's search is processed but has no
    // outcomes, so it must not appear in any list below.
    for (int id : {queryId, owed, later, done})
        ASSERT_EQ(store::SetQueryProcessed(id, 1), 1);
    // owed has one miss, so its time comes at kNow + 1 minute; the video site's success does not
    // cancel that. later has to wait for its cool-down at 10 minutes. done owes nothing, as
    // neither a source that found items nor one that is off asks for another pass.
    record(Source::Archive, SourceState::Refused, 0, kNow, 0, owed);
    record(Source::VideoSite, SourceState::Found, 2, kNow, 0, owed);
    record(Source::Openverse, SourceState::CoolingDown, 0, kNow, kNow + 10 * kMinute, later);
    record(Source::Archive, SourceState::Found, 2, kNow, 0, done);
    record(Source::WebIndex, SourceState::Off, 0, kNow, 0, done);

    EXPECT_EQ(due(kNow), std::vector<std::string>{std::to_string(fresh)});
    // The retry time itself already counts as due.
    EXPECT_EQ(due(kNow + kMinute), (std::vector<std::string>{std::to_string(fresh), std::to_string(owed) + " owed"}));
    EXPECT_EQ(due(kNow + 10 * kMinute), (std::vector<std::string>{std::to_string(fresh), std::to_string(owed) + " owed",
                                                                  std::to_string(later) + " owed"}));

    // A search that has all its items no longer waits for the source; what it found stays shown.
    ASSERT_EQ(store::ForgiveSourcePass(owed, Source::Archive), 1);
    ASSERT_EQ(store::ForgiveSourcePass(later, Source::Openverse), 1);
    // This refusal makes done owe a pass too, and its 3 items bring the Archive's count to 2 + 3 =
    // 5.
    record(Source::Archive, SourceState::Refused, 3, kNow, 0, done);
    ASSERT_EQ(store::ForgiveSourcePass(done, Source::Archive), 1);
    // An hour is past every retry time set above, so only forgiveness can keep the three searches
    // out of the list.
    EXPECT_EQ(due(kNow + 60 * kMinute), std::vector<std::string>{std::to_string(fresh)});
    // A forgiven source that found something is shown with its count, 5, and no longer as refused.
    // The bytes C2 B7 are the middle dot in UTF-8.
    EXPECT_EQ(store::SourceOutcomeLine(store::SourceOutcomesOfQuery(done)), "Archive 5 \xC2\xB7 Web index: off");
    // The Archive had found nothing for owed, so forgiving it removes its row; 4 is the video
    // site's.
    EXPECT_EQ(rows("SELECT Source FROM SourceOutcome WHERE QueryId = " + std::to_string(owed) + ";"),
              std::vector<std::string>{"4"});
}

TEST_F(Outcomes, ADeletedSearchTakesItsOutcomesAlong) {
    int other = 0;
    ASSERT_EQ(store::SaveQuery("other", 1, store::kLinks, 20, 5, other), 1);
    record(Source::Archive, SourceState::Found, 2);
    record(Source::Openverse, SourceState::Refused, 0);
    // The other search has an outcome of the same source, which shows that the deletion goes by
    // search and not by source.
    record(Source::Archive, SourceState::NoAnswer, 0, kNow, 0, other);

    EXPECT_EQ(store::DeleteQuery(queryId), 1);
    EXPECT_TRUE(store::SourceOutcomesOfQuery(queryId).empty());
    // A pass that ends after its search was deleted leaves nothing for a search given its Id later.
    record(Source::Archive, SourceState::Refused, 1);
    // The late record call reported success, yet no row may exist: a search that later got the
    // same id would inherit it.
    EXPECT_TRUE(store::SourceOutcomesOfQuery(queryId).empty());
    // The row left is the Archive (2) with no answer (3) for the other search.
    EXPECT_EQ(rows("SELECT QueryId, Source, State FROM SourceOutcome;"),
              std::vector<std::string>{std::to_string(other) + "|2|3"});
}

// A display must tell "no outcome yet" from "cannot read now": the first is
// an empty list, the second no list at all.
TEST_F(Outcomes, AReadThatFailsIsToldApartFromASearchWithoutOutcomes) {
    std::optional<std::vector<store::SourceOutcome>> none = store::ReadSourceOutcomesOfQuery(queryId);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    record(Source::Archive, SourceState::Found, 3);
    // If the read failed, value_or would give an empty list and the size check would report it,
    // instead of the test using an optional without a value.
    ASSERT_EQ(store::ReadSourceOutcomesOfQuery(queryId).value_or(std::vector<store::SourceOutcome>()).size(), 1u);

    // With the table gone while the database stays open, the read itself fails.
    ASSERT_EQ(store::ExecuteStatement("DROP TABLE SourceOutcome;"), 0);
    EXPECT_FALSE(store::ReadSourceOutcomesOfQuery(queryId).has_value());
    // The plain reader turns a failed read into an empty list, so only the optional one can tell
    // the two cases apart.
    EXPECT_TRUE(store::SourceOutcomesOfQuery(queryId).empty());
}

TEST(SourceOutcomeLine, FoundSourcesFirstThenTheOthersEachInTheSourcesOrder) {
    const std::string dot = " \xC2\xB7 ";
    // Fields after the count keep their defaults, as the line is built from source, state and
    // count.
    auto o = [](Source source, SourceState state, int found = 0) { return store::SourceOutcome{source, state, found}; };
    // The order in the list given does not matter: sources that found items come first, then the
    // rest, both in the order web index, Archive, Openverse, video site. A count is shown only in
    // the found state, so an Archive refused after storing 4 items reads just "Archive: refused".
    struct Case {
        std::vector<store::SourceOutcome> outcomes;
        std::string line;
    } cases[] = {
        {{}, ""},
        {{o(Source::WebIndex, SourceState::Refused), o(Source::Archive, SourceState::Found, 7),
          o(Source::Openverse, SourceState::Found, 3), o(Source::VideoSite, SourceState::NoAnswer)},
         "Archive 7" + dot + "Openverse 3" + dot + "Web index: refused" + dot + "Video site: no answer"},
        {{o(Source::VideoSite, SourceState::Found, 1), o(Source::Openverse, SourceState::Off),
          o(Source::Archive, SourceState::CoolingDown), o(Source::WebIndex, SourceState::NothingFound)},
         "Video site 1" + dot + "Web index: nothing found" + dot + "Archive: cooling down" + dot + "Openverse: off"},
        {{o(Source::Archive, SourceState::Refused, 4)}, "Archive: refused"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::SourceOutcomeLine(c.outcomes), c.line);

    // Another language's words go in the same places.
    store::SourceTexts texts{[](Source s) { return "S" + std::to_string(static_cast<int>(s)); },
                             [](SourceState s) { return "st" + std::to_string(static_cast<int>(s)); }};
    // The callbacks supply only the names of source and state; the count, the colon, the dot and
    // the order stay with the function. Archive is 2 and found 2, hence "S2 2"; the web index is 1
    // and refused is 2, hence "S1: st2".
    EXPECT_EQ(store::SourceOutcomeLine({o(Source::WebIndex, SourceState::Refused), o(Source::Archive,
                                                                                      SourceState::Found, 2)},
                                       texts),
              "S2 2" + dot + "S1: st2");
}

}  // namespace
