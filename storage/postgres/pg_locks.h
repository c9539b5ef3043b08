// The numbers of the advisory locks that stand for record holds and open
// modes on a PostgreSQL server: the same layout as the byte ranges of the
// SQLite data set's lock file (storage/locks.h), so both back ends keep one
// rule. File number n owns the numbers [n·2^40, (n+1)·2^40): number n·2^40
// is taken shared by every ordinary open and exclusively by an exclusive
// open, n·2^40 + r is the hold of the record with row id r (row ids start
// at 1, below 2^39), and n·2^40 + 2^39 + r is taken shared by every frame
// waiting for that hold. Numbers are never negative but for the data set's
// own: the schema's lock (pg_schema.cpp) is -1, the write lock every
// frame takes for the length of its transaction is -2, and -3 is taken
// shared by every frame that has waited long for the write lock and asks
// for its turn (see PgBackendConnection::beginFrame). Session locks: they
// vanish with the session, whether it ended or its workstation died.
#pragma once

#include <cstdint>

namespace tevo::pg {

inline constexpr std::int64_t kLockSpan = std::int64_t(1) << 40;
inline constexpr std::int64_t kWriteLock = -2;
inline constexpr std::int64_t kFrameWaitLock = -3;

inline std::int64_t openLock(std::int64_t fileNumber) { return fileNumber * kLockSpan; }
inline std::int64_t holdLock(std::int64_t fileNumber, std::int64_t rowid) { return fileNumber * kLockSpan + rowid; }
inline std::int64_t wantedLock(std::int64_t fileNumber, std::int64_t rowid) {
    return fileNumber * kLockSpan + kLockSpan / 2 + rowid;
}

} // namespace tevo::pg
