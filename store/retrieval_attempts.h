#pragma once
// The get worker's record of failed retrievals, a table of its own beside
// Query and Music: an item that keeps failing is asked for less and less
// often, and the desktop can tell why a copy has not come.

#include "store/music_records.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {

// How a retrieval ended, beyond the transfer's own codes.
enum class RetrievalOutcome {
    Retrieved = 0,
    NotDownloaded = 1,  // no download started: a page before it failed or gave no address, or the name is refused
    Failed = 2,         // the transfer failed, or answered with a status other than 2xx
    Empty = 3,          // the answer had no body
    WebPage = 4,        // the answer was a web page, not a media file
    NotFiled = 5,       // the copy could not be moved into its folder
};

// One item's failures of one kind (2 Preview, 3 Full) in a row, and the last one's figures.
struct RetrievalAttempt {
    int queryId = 0;
    int id = 0;
    int kind = 0;
    int failures = 0;
    RetrievalOutcome outcome = RetrievalOutcome::Failed;
    int resultCode = 0;               // the last fetch's result code
    std::uint32_t platformError = 0;  // internet errors from 12001 up, or errno
    int httpStatus = 0;               // 0 when no answer arrived
    std::int64_t lastTriedMs = 0;     // milliseconds since 1970
};

// Made by the store's start-up (PrepareStore); 1 when the table is there.
int CreateRetrievalAttemptTable();
// A deleted search takes its items' records along. 1 when done.
int DeleteRetrievalFailuresOfQuery(int queryId);

// After this many failures in a row an item waits 2^failures minutes before
// it is tried again, at most a day; no wait without failures.
std::int64_t RetryDelayMs(int failures);

// Counts one more failure of the item's kind and keeps this one's figures
// (attempt.failures is ignored). 1 when written.
int RecordRetrievalFailure(const RetrievalAttempt& attempt);
// A success clears the item's record of that kind. 1 when done.
int ClearRetrievalFailures(int queryId, int id, int kind);
// The record of an item's kind; nullopt when it has none (or it cannot be read).
std::optional<RetrievalAttempt> FindRetrievalAttempt(int queryId, int id, int kind);

// As NextPendingMusic, but passes over items still waiting after failures:
// those whose last try lies less than RetryDelayMs(failures) x timeScale
// before nowMs.
int NextDueMusic(int preview, int bound, std::int64_t nowMs, double timeScale, PendingMusic& out);

// Why the last try failed, in words a person reads ("HTTP 403", "could not connect").
std::string RetrievalFailureText(const RetrievalAttempt& attempt);

}  // namespace store
