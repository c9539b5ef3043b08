// The crash harness's short run, one case per path: five kills at random
// moments of the driver's writing, the books checked after each and after
// an unkilled run at the end. The seed is drawn anew each run; every
// failure message carries it with the command that replays the run.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <random>
#include <string>

#include "tests/crash/support/crash_harness.h"

namespace tevo::testing {

// A case shows as its path's name in test listings.
void PrintTo(CrashPath path, std::ostream *os) { *os << crashPathName(path); }

namespace {

constexpr std::size_t kViolationsTold = 5;

class CrashHarness : public ::testing::TestWithParam<CrashPath> {};

TEST_P(CrashHarness, EveryKillLeavesWholeBooksAndKeepsWhatWasCommitted)
{
    HarnessOptions o;
    o.seed = std::random_device{}();
    o.killsPerPath = 5;
    o.paths = {GetParam()};
    o.programs = programFolder();
    SCOPED_TRACE("seed " + std::to_string(o.seed) + "; replay with: " + replayCommand(o));
    const HarnessOutcome outcome = runCrashHarness(o, std::cout);
    ASSERT_EQ(outcome.paths.size(), 1u);
    const PathOutcome &p = outcome.paths[0];
    EXPECT_EQ(p.kills, o.killsPerPath);
    EXPECT_GT(p.stored, 0);
    for (const std::string &f : p.driverFaults)
        ADD_FAILURE() << f;
    // The report above has them all; a few say what kind of fault it is.
    for (std::size_t i = 0; i < p.violations.size() && i < kViolationsTold; ++i)
        ADD_FAILURE() << p.violations[i];
    EXPECT_EQ(p.violations.size(), 0u) << "violations in all";
}

INSTANTIATE_TEST_SUITE_P(Paths, CrashHarness, ::testing::ValuesIn(kCrashPaths),
                         [](const auto &row) { return std::string(crashPathName(row.param)); });

} // namespace
} // namespace tevo::testing
