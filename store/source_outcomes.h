#pragma once
// The query worker's record of how each source's last pass over a search
// ended, a table of its own beside Query and Music: a source that was turned
// away or did not answer owes the search a later pass, and the desktop can
// show what each source did.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace store {

// The sources in the order the worker asks them.
enum class Source { WebIndex = 1, Archive = 2, Openverse = 3, VideoSite = 4 };

enum class SourceState {
    Found = 0,         // ran to its end; see SourceOutcome::found
    NothingFound = 1,  // ran to its end and has never added an item to the search
    Refused = 2,       // the service said no: 429, 503 or its "automated queries" page
    NoAnswer = 3,      // could not connect, timed out, or an answer that could not be read
    CoolingDown = 4,   // not asked: the service's cool-down lasts
    Off = 5,           // its setting is empty
};

struct SourceOutcome {
    Source source = Source::WebIndex;
    SourceState state = SourceState::NoAnswer;
    int found = 0;               // the items it has added to the search over all its passes
    int misses = 0;              // passes in a row that ended without searching
    std::int64_t retryAtMs = 0;  // milliseconds since 1970; when it owes the search a pass
};

// True for the states in which the source has not searched: it owes the search a later pass.
bool OwesPass(SourceState state);

// Made by the store's start-up (PrepareStore); 1 when the table is there.
int CreateSourceOutcomeTable();
// A deleted search takes its outcomes along. 1 when done.
int DeleteSourceOutcomesOfQuery(int queryId);

// How long a source that missed this many passes in a row waits before its
// next one: 60 s doubling with each miss, at most 30 min.
std::int64_t SourceRetryDelayMs(int misses);

// Records how a source's pass over a search ended. added: the items this pass
// added. A source that has not searched is due again after its retry delay
// (scaled by timeScale), and never before notBeforeMs (its cool-down's end).
// Nothing is written for a search that is no longer there. 1 when the statement succeeded.
int RecordSourceOutcome(int queryId, Source source, SourceState state, int added, std::int64_t nowMs,
                        std::int64_t notBeforeMs, double timeScale);
// A source no longer owes a search a pass (the search has all the items it
// wants): it shows what it found before, or nothing when it found nothing. 1 when done.
int ForgiveSourcePass(int queryId, Source source);
// A search's outcomes in the order of the sources; empty when it has none or
// they cannot be read now.
std::vector<SourceOutcome> SourceOutcomesOfQuery(int queryId);
// The same, but nullopt when they cannot be read now (the database locked
// beyond the wait, or unreadable): a display keeps what it showed.
std::optional<std::vector<SourceOutcome>> ReadSourceOutcomesOfQuery(int queryId);

// A condition on a Query row's Id: some source owes the search a pass and its
// time has come by nowMs.
std::string PassOwedCondition(std::int64_t nowMs);

// The words of the outcome line; English unless a caller gives its own.
struct SourceTexts {
    std::function<std::string(Source)> name;
    std::function<std::string(SourceState)> state;
};
std::string EnglishSourceName(Source source);
std::string EnglishSourceState(SourceState state);

// One line for a search's outcomes: first the sources that found items, with
// their counts, then the others with their state, each group in the order of
// the sources: "Archive 7 · Openverse 3 · Web index: refused · Video site: no answer".
std::string SourceOutcomeLine(const std::vector<SourceOutcome>& outcomes,
                              const SourceTexts& texts = {EnglishSourceName, EnglishSourceState});

}  // namespace store
