// What the two crash drivers share: their arguments, their start as the
// program starts (in the data folder as working directory, tevobase and
// tevopays loaded, the path's settings in SDT, every message box answered
// by its default and told on stderr) and the commit log; their work runs
// through the purchase form's save step, one frame each.
//
// A driver writes until it is killed, or for a given number of rounds and
// then ends with status 0. Anything that should never happen on sound
// books (a frame refused, a write or a posting that failed) is told on
// stderr and ends the driver with status 1 after what was committed is
// logged, so the harness sees it as a driver that ended by itself.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "tests/crash/support/commit_log.h"
#include "tests/crash/support/crash_paths.h"

namespace tevo::testing {

struct DriverArguments {
    std::string data;         // the data folder
    std::uint64_t seed = 0;   // of the driver's choices
    long rounds = 0;          // 0: until killed
    int readyFd = -1;         // told "r" once the writing starts, then kept
                              // open: the harness sees the driver end by it
};

// --data DIR --seed N [--rounds N] [--ready-fd N]; nullopt (told on
// stderr) when they are not that.
std::optional<DriverArguments> driverArguments(int argc, char **argv);

// The commit log's file in the data folder.
inline constexpr std::string_view kCommitLogFile = "commits.log";

class CrashDriver {
public:
    CrashDriver(const DriverArguments &args, CrashPath path);
    ~CrashDriver();
    CrashDriver(const CrashDriver &) = delete;
    CrashDriver &operator=(const CrashDriver &) = delete;

    // False (told) when the start failed: the driver ends at once.
    bool started() const { return started_; }
    std::mt19937_64 &random() { return random_; }
    // Whether another round is due.
    bool going(long round) const { return rounds_ == 0 || round < rounds_; }
    // Tells the harness that the writing starts now.
    void ready();
    // One line into the commit log; a failure to write it is a fault.
    void log(const std::string &line);
    // Tells what went wrong on stderr; the driver ends with status 1.
    void fault(const std::string &what);
    bool faulty() const { return faulty_; }
    int exitStatus() const { return faulty_ || !started_ ? 1 : 0; }

private:
    std::mt19937_64 random_;
    long rounds_;
    int readyFd_;
    std::optional<CommitLogWriter> log_;
    bool loaded_ = false, started_ = false, faulty_ = false;
};

} // namespace tevo::testing
