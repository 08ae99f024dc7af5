#pragma once
// Reading a failure record from a row of the RetrievalAttempt table; the
// store's own, for the statements that select its columns.

#include "store/retrieval_attempts.h"
#include "store/statement.h"

namespace store::detail {

// The columns every statement selects, in this order, from column first on.
constexpr const char* kAttemptRecordColumns = "Failures, Outcome, ResultCode, PlatformError, HttpStatus, LastTried";
constexpr int kAttemptRecordColumnCount = 6;

inline RetrievalAttempt ReadAttemptRecord(Statement& row, int first, int queryId, int musicId, int kind) {
    return RetrievalAttempt{queryId,
                            musicId,
                            kind,
                            row.integer(first),
                            static_cast<RetrievalOutcome>(row.integer(first + 1)),
                            row.integer(first + 2),
                            static_cast<std::uint32_t>(row.integer64(first + 3)),
                            row.integer(first + 4),
                            row.integer64(first + 5)};
}

}  // namespace store::detail
