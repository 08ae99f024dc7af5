/*
 * Keeps a count of failed retrievals for each item and kind, spaces out the next tries by it, and
 * puts a failure into words. RecordRetrievalFailure raises the count, NextDueMusic skips items
 * whose wait is still running, and ClearRetrievalFailures removes the row, which ends the wait.
 * For display, RetrievalFailureText goes through RetrievalFailureReason, which turns the recorded
 * numbers into a code, and then FailureCodeEnglish, which supplies the wording.
 */
#include "store/retrieval_attempts.h"

#include "store/attempt_row.h"
#include "store/database.h"
#include "store/statement.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace store {
namespace {

// Its own table, made beside the specified ones and never changing them, so
// an older database gains it at the next start. Keyed by item and kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS RetrievalAttempt (MusicId INT, QueryId INT, Kind INT, Failures INT, "
    "Outcome INT, ResultCode INT, PlatformError INT, HttpStatus INT, LastTried INT, PRIMARY KEY (MusicId, Kind));";

// 64-bit, so that shifting it by up to 11 places in RetryDelayMs cannot overflow.
constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kDayMs = 24 * 60 * kMinuteMs;
// 2^11 minutes is more than a day: no wait grows past this many failures.
constexpr int kLongestDoubling = 11;

// Expects a non-zero resultCode. Result codes with a meaning of their own are settled first: 13
// gives CannotWrite whatever platformError holds. Otherwise platformError decides.
FailureReason TransferFailureReason(const RetrievalAttempt& attempt) {
    switch (attempt.resultCode) {
    case 11: return {FailureCode::HttpStatus, 401};
    case 12:
        return attempt.httpStatus == 407 ? FailureReason{FailureCode::HttpStatus, 407}
                                         : FailureReason{FailureCode::HeadersTooLong};
    case 13:
    case 15: return {FailureCode::CannotWrite};
    default: break;
    }
    switch (attempt.platformError) {
    case 12002: return {FailureCode::TimedOut};
    case 12005:
    case 12006: return {FailureCode::AddressNotUsable};
    case 12007: return {FailureCode::ServerNotFound};
    case 12029: return {FailureCode::CouldNotConnect};
    case 12030: return {FailureCode::BrokenOff};
    case 12031: return {FailureCode::ConnectionReset};
    case 12035:
    case 12038:
    case 12045:
    case 12157: return {FailureCode::SecureConnectionFailed};
    // Both numbers are kept for the text: result code 5 with error 99 reads "transfer failed (code
    // 5, error 99)".
    default: return {FailureCode::TransferFailed, attempt.resultCode, attempt.platformError};
    }
}

}  // namespace

int CreateRetrievalAttemptTable() { return ExecuteStatement(kCreateTable) == 0; }

int DeleteRetrievalFailuresOfQuery(int queryId) {
    return ExecuteStatement(platform::format("DELETE FROM RetrievalAttempt WHERE QueryId = %d;", queryId)) == 0;
}

// The wait doubles with each failure: 1 gives 2 minutes, 3 gives 8 minutes, 10 gives 1024 minutes.
// From 11 on the shift would give 2048 minutes, so the one-day cap applies. NextDueMusic repeats
// this formula in SQL, so a change here has to be made there too.
std::int64_t RetryDelayMs(int failures) {
    if (failures <= 0)
        return 0;
    return std::min(kMinuteMs << std::min(failures, kLongestDoubling), kDayMs);
}

// The first failure inserts a row with Failures 1; later ones update it. In the update a plain
// QueryId is the value stored before, and excluded.QueryId the new one. A row of search 3 with 4
// failures thus goes to 5 for another failure under search 3, but back to 1 when the item Id now
// belongs to search 8.
int RecordRetrievalFailure(const RetrievalAttempt& a) {
    return ExecuteStatement(platform::format(
               "INSERT INTO RetrievalAttempt (MusicId, QueryId, Kind, Failures, Outcome, ResultCode, PlatformError, "
               "HttpStatus, LastTried) VALUES (%d, %d, %d, 1, %d, %d, %u, %d, %lld) "
               "ON CONFLICT (MusicId, Kind) DO UPDATE SET QueryId = excluded.QueryId, "
               "Failures = CASE WHEN QueryId = excluded.QueryId THEN Failures + 1 ELSE 1 END, "
               "Outcome = excluded.Outcome, ResultCode = excluded.ResultCode, "
               "PlatformError = excluded.PlatformError, HttpStatus = excluded.HttpStatus, "
               "LastTried = excluded.LastTried;",
               a.id, a.queryId, a.kind, static_cast<int>(a.outcome), a.resultCode, a.platformError, a.httpStatus,
               static_cast<long long>(a.lastTriedMs))) == 0;
}

// Only the given kind is cleared, so a retrieved preview leaves the waits of the full copy in
// place. Returns 1 also when there was no row to delete.
int ClearRetrievalFailures(int queryId, int id, int kind) {
    return ExecuteStatement(platform::format("DELETE FROM RetrievalAttempt WHERE MusicId = %d AND QueryId = %d "
                                             "AND Kind = %d;",
                                             id, queryId, kind)) == 0;
}

// The table's key is MusicId and Kind, so at most one row can match. nullopt stands for no
// recorded failure and for a database that cannot be reached.
std::optional<RetrievalAttempt> FindRetrievalAttempt(int queryId, int id, int kind) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return std::nullopt;
    std::optional<RetrievalAttempt> found;
    detail::QueryRows(platform::format("SELECT %s FROM RetrievalAttempt WHERE MusicId = %d AND QueryId = %d AND Kind = %d;",
                                       detail::kAttemptRecordColumns, id, queryId, kind),
                      {}, detail::kAttemptRecordColumnCount, [&](Statement& row) {
                          found = detail::ReadAttemptRecord(row, 0, queryId, id, kind);
                          return false;
                      });
    return found;
}

// Walks by bound as NextPendingMusic does, with the waiting items left out. timeScale stretches or
// shortens the waits; 0 or less removes them.
int NextDueMusic(int preview, int bound, std::int64_t nowMs, double timeScale, PendingMusic& out) {
    std::lock_guard lock(StoreLock());
    std::string queryTable, musicTable;
    if (!detail::Tables(queryTable, musicTable))
        return 0;
    // The scale goes in as thousandths, so no decimal point depends on the locale.
    auto scaleThousandths = static_cast<long long>(std::llround(std::max(timeScale, 0.0) * 1000));
    // An item is held back while LastTried plus its scaled wait is later than nowMs. With 3
    // failures the wait is 60000 << 3 = 480000 ms; a scale of 0.5 goes in as 500 and makes it
    // 240000, so an item last tried at 1000000 is due from 1240000 on. An item without a failure
    // row is due at once. The kinds 2 and 3 must be those the failures were recorded with.
    std::string select = platform::format(
        "SELECT %s FROM %s AS m WHERE Id > %d AND Valid = 1 AND %s "
        "AND NOT EXISTS (SELECT 1 FROM RetrievalAttempt AS a WHERE a.MusicId = m.Id AND a.QueryId = m.QueryID "
        "AND a.Kind = %d AND a.Failures > 0 "
        "AND a.LastTried + MIN(%lld << MIN(a.Failures, %d), %lld) * %lld / 1000 > %lld) "
        "ORDER BY Id LIMIT 1;",
        detail::kPendingMusicColumns, musicTable.c_str(), bound, preview ? "Preview = 1" : "Full = 1", preview ? 2 : 3,
        static_cast<long long>(kMinuteMs), kLongestDoubling, static_cast<long long>(kDayMs), scaleThousandths,
        static_cast<long long>(nowMs));
    return detail::FirstPendingMusic(select, out);
}

// Goes from the most specific evidence to the least: the outcome itself, then the transfer's
// result code, then the HTTP status.
FailureReason RetrievalFailureReason(const RetrievalAttempt& attempt) {
    switch (attempt.outcome) {
    case RetrievalOutcome::Retrieved: break;
    case RetrievalOutcome::Empty: return {FailureCode::EmptyAnswer};
    case RetrievalOutcome::WebPage: return {FailureCode::WebPage};
    case RetrievalOutcome::NotFiled: return {FailureCode::NotFiled};
    case RetrievalOutcome::TooLarge: return {FailureCode::TooLarge};
    case RetrievalOutcome::DiskFull: return {FailureCode::DiskFull};
    case RetrievalOutcome::NotDownloaded:
    case RetrievalOutcome::Failed: break;
    }
    if (attempt.resultCode != 0)
        return TransferFailureReason(attempt);
    int status = attempt.httpStatus;
    // Has to come before the next check, which would also catch 302 and report it as a plain HTTP
    // status.
    if (status >= 300 && status < 400)
        return {FailureCode::RedirectNotFollowed, status};
    if (status != 0 && (status < 200 || status >= 300))
        return {FailureCode::HttpStatus, status};
    // Here the status can only be 0 or from 200 to 299. Status 0 means no answer was recorded,
    // hence the name is blamed; otherwise the video page did answer.
    if (attempt.outcome == RetrievalOutcome::NotDownloaded)
        return {status == 0 ? FailureCode::NameNotUsable : FailureCode::NoVideoAddress};
    return {FailureCode::Failed};
}

const char* FailureCodeEnglish(FailureCode code) {
    // Indexed by the value of FailureCode, so the order must follow the enumerators. One string
    // too many does not compile, but one too few leaves a null pointer at the end.
    static constexpr const char* kWords[kFailureCodeCount] = {
        "failed",
        "empty answer",
        "a web page, not a media file",
        "could not be filed",
        "HTTP %1",
        "HTTP %1, redirect not followed",
        "address or file name not usable",
        "no video address on the video page",
        "answer's headers too long",
        "could not write the file",
        "timed out",
        "address not usable",
        "server not found",
        "could not connect",
        "transfer broken off",
        "connection reset",
        "secure connection failed",
        "transfer failed (code %1, error %2)",
        "too large",
        "disk full",
    };
    auto index = static_cast<size_t>(code);
    // A value outside the table falls back to "failed".
    return index < std::size(kWords) ? kWords[index] : kWords[0];
}

std::string RetrievalFailureText(const RetrievalAttempt& attempt) {
    FailureReason reason = RetrievalFailureReason(attempt);
    std::string text = FailureCodeEnglish(reason.code);
    // Each mark is replaced once, where the wording has it; a code without marks ignores the
    // numbers. Status 404 turns "HTTP %1" into "HTTP 404".
    for (auto [mark, number] : {std::pair{"%1", reason.first}, std::pair{"%2", reason.second}})
        if (size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, 2, std::to_string(number));
    return text;
}

}  // namespace store
