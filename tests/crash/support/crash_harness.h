// The crash harness: per path, fresh books in a folder of their own, then
// the path's driver program started on them again and again and killed
// (SIGKILL) at a moment drawn uniformly between `earliestMs` and
// `latestMs` after it said its writing starts; after every kill the data
// set is checked (crash_checks.h) and the driver started again on it; at
// the end the driver runs a few rounds to their end unkilled and the
// checks run once more, settled.
//
// Everything random comes from `seed` (the kill moments and each driver's
// choices), printed first, so a failing run can be replayed with it. The
// drivers are real programs, children of the harness, killed and reaped by
// it; none outlives a run. A violation is reported once, after the kill
// that brought it, with what the killed driver wrote on stderr (its
// message boxes among it).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/crash/support/crash_paths.h"

namespace tevo::testing {

struct HarnessOptions {
    std::uint64_t seed = 0;
    int killsPerPath = 5;
    std::vector<CrashPath> paths{std::begin(kCrashPaths), std::end(kCrashPaths)};
    long earliestMs = 20, latestMs = 400;
    std::string programs;    // the folder of the driver programs
    std::string folder;      // where the data folders go; empty: $TMPDIR or /tmp
    bool keep = false;       // keep the data folders
};

struct PathOutcome {
    CrashPath path = CrashPath::PostingAtOnce;
    int kills = 0;
    std::size_t documents = 0, lines = 0, runs = 0;    // in the data set at the end
    long stored = 0, changed = 0, deleted = 0;         // as logged
    std::size_t runsWithoutCount = 0;                  // at the end
    int checksWithNewViolations = 0;
    std::vector<std::string> violations;               // each once, in the order found
    std::vector<std::string> driverFaults;             // drivers that ended by themselves or hung
    double seconds = 0;
};

struct HarnessOutcome {
    std::uint64_t seed = 0;
    std::vector<PathOutcome> paths;
    bool sound() const;
};

// Reports as it goes on `report`, the replay command first.
HarnessOutcome runCrashHarness(const HarnessOptions &options, std::ostream &report);

// The command that runs the harness again with the same seed and choices:
// tevo_crash (in `programs`, when named) --seed N --kills N ... --path P.
std::string replayCommand(const HarnessOptions &options);

// The folder of the running program (where the driver programs lie).
std::string programFolder();

} // namespace tevo::testing
