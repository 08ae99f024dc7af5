/*
 * Keeps one row per search and source and works out from it when a source is due again.
 * RecordSourceOutcome reads the old row, derives the running counts and the retry time, and
 * replaces the row; PassOwedCondition then turns that time into SQL that picks the searches due.
 * ForgiveSourcePass takes the debt away, and SourceOutcomeLine words the rows for display.
 * Recording reads through ReadSourceOutcomesOfQuery while it already holds StoreLock(), so that
 * lock has to let the same thread in twice.
 */
#include "store/source_outcomes.h"

#include "store/database.h"
#include "store/statement.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace store {
namespace {

// Its own table, made beside the specified ones and never changing them, so
// an older database gains it at the next start. Keyed by search and source.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS SourceOutcome (QueryId INT, Source INT, State INT, Found INT, Misses INT, "
    "RetryAt INT, PRIMARY KEY (QueryId, Source));";

constexpr std::int64_t kFirstRetryMs = 60 * 1000;
constexpr std::int64_t kLongestRetryMs = 30 * 60 * 1000;
// 60 s doubled 5 times passes 30 min: no delay grows past this many misses.
constexpr int kLongestDoubling = 5;

// The states that owe a pass, as an SQL list.
constexpr const char* kOwingStates = "(2, 3, 4)";

// Picks the source from all rows of the search; nullopt stands both for a source without a row and
// for a failed read.
std::optional<SourceOutcome> FindSourceOutcome(int queryId, Source source) {
    std::vector<SourceOutcome> all = SourceOutcomesOfQuery(queryId);
    auto it = std::find_if(all.begin(), all.end(), [&](const SourceOutcome& o) { return o.source == source; });
    return it == all.end() ? std::nullopt : std::optional(*it);
}

}  // namespace

// These are the values 2, 3 and 4 that kOwingStates lists for SQL; a change to one needs the same
// change in the other.
bool OwesPass(SourceState state) {
    return state == SourceState::Refused || state == SourceState::NoAnswer || state == SourceState::CoolingDown;
}

// ExecuteStatement gives 0 on success, so the comparison turns it into the 1 that callers expect.
int CreateSourceOutcomeTable() { return ExecuteStatement(kCreateTable) == 0; }

int DeleteSourceOutcomesOfQuery(int queryId) {
    return ExecuteStatement(platform::format("DELETE FROM SourceOutcome WHERE QueryId = %d;", queryId)) == 0;
}

std::int64_t SourceRetryDelayMs(int misses) {
    if (misses <= 0)
        return 0;
    // One miss gives 60,000 ms, three give 240,000, and six give 1,920,000, cut to 1,800,000.
    // Limiting the shift also keeps a long run of misses from overflowing the 64-bit value before
    // the outer limit applies.
    return std::min(kFirstRetryMs << std::min(misses - 1, kLongestDoubling), kLongestRetryMs);
}

int RecordSourceOutcome(int queryId, Source source, SourceState state, int added, std::int64_t nowMs,
                        std::int64_t notBeforeMs, double timeScale) {
    // Held from the read to the write, so that another thread using this lock cannot change the
    // row in between and have its counts overwritten.
    std::lock_guard lock(StoreLock());
    std::optional<SourceOutcome> before = FindSourceOutcome(queryId, source);
    // The total grows over passes, and a negative added counts as 0: 4 found before and -1 now
    // stays 4.
    int found = (before ? before->found : 0) + std::max(added, 0);
    // The total decides between these two states, not the caller: a pass that adds nothing to 7
    // earlier items is still Found.
    if (state == SourceState::Found || state == SourceState::NothingFound)
        state = found > 0 ? SourceState::Found : SourceState::NothingFound;
    // A pass that ran to its end, or a source that is off, resets the run of misses to 0.
    int misses = OwesPass(state) ? (before ? before->misses : 0) + 1 : 0;
    auto delay = static_cast<std::int64_t>(
        std::llround(static_cast<double>(SourceRetryDelayMs(misses)) * std::max(timeScale, 0.0)));
    // The later time wins. At nowMs 1,000,000 a third miss with timeScale 1 gives 1,240,000, but a
    // notBeforeMs of 1,500,000 moves it there. States that owe nothing store 0.
    std::int64_t retryAt = OwesPass(state) ? std::max(nowMs + delay, notBeforeMs) : 0;
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    // A search deleted during its pass leaves no row behind for a later search
    // that is given its Id.
    return ExecuteStatement(platform::format("INSERT OR REPLACE INTO SourceOutcome (QueryId, Source, State, Found, "
                                             "Misses, RetryAt) SELECT %d, %d, %d, %d, %d, %lld "
                                             "WHERE EXISTS (SELECT 1 FROM %s WHERE Id = %d);",
                                             queryId, static_cast<int>(source), static_cast<int>(state), found,
                                             misses, static_cast<long long>(retryAt), queryTable.c_str(),
                                             queryId)) == 0;
}

int ForgiveSourcePass(int queryId, Source source) {
    // Keeps both statements together for other users of the lock: the update has to come first,
    // because it moves rows with items out of the owing states.
    std::lock_guard lock(StoreLock());
    // What it found before stays shown; a source that found nothing leaves no line.
    bool kept = ExecuteStatement(platform::format("UPDATE SourceOutcome SET State = %d, Misses = 0, RetryAt = 0 "
                                                  "WHERE QueryId = %d AND Source = %d AND State IN %s AND Found > 0;",
                                                  static_cast<int>(SourceState::Found), queryId,
                                                  static_cast<int>(source), kOwingStates)) == 0;
    // Rows with items are Found by now and no longer match, so what goes here are the owing rows
    // that never found any.
    bool dropped = ExecuteStatement(platform::format("DELETE FROM SourceOutcome WHERE QueryId = %d AND Source = %d "
                                                     "AND State IN %s;",
                                                     queryId, static_cast<int>(source), kOwingStates)) == 0;
    // A statement that matches no row still succeeds, so forgiving a source that owes nothing
    // gives 1.
    return kept && dropped;
}

std::vector<SourceOutcome> SourceOutcomesOfQuery(int queryId) {
    return ReadSourceOutcomesOfQuery(queryId).value_or(std::vector<SourceOutcome>());
}

std::optional<std::vector<SourceOutcome>> ReadSourceOutcomesOfQuery(int queryId) {
    std::lock_guard lock(StoreLock());
    std::vector<SourceOutcome> outcomes;
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    bool read = detail::QueryEveryRow(
        platform::format("SELECT Source, State, Found, Misses, RetryAt FROM SourceOutcome WHERE QueryId = %d "
                         "ORDER BY Source;",
                         queryId),
        {}, 5, [&](Statement& row) {
            // Column numbers follow the SELECT list, so the two have to be changed together.
            int source = row.integer(0);
            int state = row.integer(1);
            // A row some later version wrote in a form this one does not know is left out.
            if (source < 1 || source > 4 || state < 0 || state > 5)
                return;
            // The values fill SourceOutcome by position; a reordered field there would silently
            // mix up the counts.
            outcomes.push_back({static_cast<Source>(source), static_cast<SourceState>(state), row.integer(2),
                                row.integer(3), row.integer64(4)});
        });
    // Rows collected before the failure are dropped, so a caller does not take part of a list for
    // the whole.
    if (!read)
        return std::nullopt;
    return outcomes;
}

// A row is due from the very millisecond of its RetryAt. The state test is needed too, since
// settled rows store 0 there and would otherwise match at any present time.
std::string PassOwedCondition(std::int64_t nowMs) {
    return platform::format("Id IN (SELECT QueryId FROM SourceOutcome WHERE State IN %s AND RetryAt <= %lld)",
                            kOwingStates, static_cast<long long>(nowMs));
}

// There is no default case, so a compiler can warn about a new source left without a name; a value
// outside the enum gives "?".
std::string EnglishSourceName(Source source) {
    switch (source) {
    case Source::WebIndex: return "Web index";
    case Source::Archive: return "Archive";
    case Source::Openverse: return "Openverse";
    case Source::VideoSite: return "Video site";
    }
    return "?";
}

std::string EnglishSourceState(SourceState state) {
    switch (state) {
    case SourceState::Found: return "found";
    case SourceState::NothingFound: return "nothing found";
    case SourceState::Refused: return "refused";
    case SourceState::NoAnswer: return "no answer";
    case SourceState::CoolingDown: return "cooling down";
    case SourceState::Off: return "off";
    }
    return "?";
}

std::string SourceOutcomeLine(const std::vector<SourceOutcome>& outcomes, const SourceTexts& texts) {
    std::vector<SourceOutcome> ordered = outcomes;
    // What was found first: that is what the user looks for.
    std::stable_sort(ordered.begin(), ordered.end(), [](const SourceOutcome& a, const SourceOutcome& b) {
        // false sorts before true, so Found sources lead, and the enum value orders each group.
        return std::pair(a.state != SourceState::Found, a.source) < std::pair(b.state != SourceState::Found, b.source);
    });
    std::string line;
    for (const SourceOutcome& o : ordered) {
        // The separator is a middle dot in UTF-8, so the line has to be shown as UTF-8.
        if (!line.empty())
            line += " \xC2\xB7 ";
        line += o.state == SourceState::Found ? platform::format("%s %d", texts.name(o.source).c_str(), o.found)
                                              : texts.name(o.source) + ": " + texts.state(o.state);
    }
    return line;
}

}  // namespace store
