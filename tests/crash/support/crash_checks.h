// What the crash harness holds a data set to once its driver is gone,
// opening it afresh as another program would: SQLite's integrity check
// answers "ok"; the invariants of the books hold (as the path posts them,
// with the runs' rows on the interface path); the data set keeps what the
// commit log says was committed. Settled (the driver ended by itself after
// a whole run), every document on the interface path carries a run.
#pragma once

#include <cstddef>
#include <string>

#include "tests/crash/support/commit_log.h"
#include "tests/crash/support/crash_paths.h"

namespace tevo::testing {

struct CrashCheck {
    Violations violations;
    CommitLog log;
    std::size_t documents = 0, lines = 0, runs = 0;
    // Runs whose row does not say how many records they processed.
    std::size_t runsWithoutCount = 0;
};

CrashCheck checkCrashedBooks(const std::string &folder, CrashPath path, const BooksOpening &opening, bool settled);

} // namespace tevo::testing
