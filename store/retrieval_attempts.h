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
    TooLarge = 6,       // the copy grew past what its item can be
    DiskFull = 7,       // the data folder's file system was running out of room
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

// Why a try failed, as a code: the desktop turns it into words of the chosen
// language. The order is the order of the texts (a new code goes at the end).
enum class FailureCode {
    Failed = 0,
    EmptyAnswer,
    WebPage,
    NotFiled,
    HttpStatus,              // %1 the status
    RedirectNotFollowed,     // %1 the status
    NameNotUsable,           // the address or the file name
    NoVideoAddress,
    HeadersTooLong,
    CannotWrite,
    TimedOut,
    AddressNotUsable,
    ServerNotFound,
    CouldNotConnect,
    BrokenOff,
    ConnectionReset,
    SecureConnectionFailed,
    TransferFailed,          // %1 the result code, %2 the platform error
    TooLarge,
    DiskFull,
};
constexpr int kFailureCodeCount = static_cast<int>(FailureCode::DiskFull) + 1;

// A failure's code and the numbers its words name, in their order.
struct FailureReason {
    FailureCode code = FailureCode::Failed;
    long long first = 0;
    long long second = 0;
};

// Why the last try failed.
FailureReason RetrievalFailureReason(const RetrievalAttempt& attempt);
// The same in English words ("HTTP 403", "could not connect"), for trace lines and tests.
std::string RetrievalFailureText(const RetrievalAttempt& attempt);
// A code's English words, with %1 and %2 where its numbers go.
const char* FailureCodeEnglish(FailureCode code);

}  // namespace store
