// The harness: the driver programs spawned, killed and reaped, the books
// checked after each kill, and the report.
#include "tests/crash/support/crash_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "tests/crash/support/crash_checks.h"

// Starts a driver on a seeded data set, lets it write for a random time, kills it with SIGKILL and
// checks the books it left, over and over in the same folder, then lets a last driver run to its
// end. runCrashHarness makes the temporary folder and a PathRun for each path; PathRun keeps the
// opening state for the checks and gathers the outcome, while DriverProcess owns one child. The
// child's pipe carries both signals waited for: a byte when writing starts and the hang-up when it
// ends. Violations seen before are remembered, so each is reported once.
extern char **environ;

namespace tevo::testing {

namespace {

constexpr long kStartMs = 60'000;    // a driver's start-up, at most
constexpr long kFinishMs = 300'000;  // its unkilled rounds, at most
constexpr std::size_t kShownViolations = 12;
constexpr std::size_t kShownErrorLines = 30;

// The rounds of the unkilled run at the end: documents on the posting path,
// documents-and-run rounds on the interface path.
long finishingRounds(CrashPath path) { return path == CrashPath::PostingAtOnce ? 40 : 2; }

// Seeds of the kill moments (k = 0) and of each driver start (k = 1, 2, ...)
// from the run's seed: splitmix64 over the three.
std::uint64_t derivedSeed(std::uint64_t seed, CrashPath path, std::uint64_t k)
{
    // Paths whose values differ by one get the same multiplier only when their k differ by
    // 1,000,003, so their seeds stay apart for fewer kills than that. The steps below can all be
    // inverted, so different multipliers give different seeds.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (1 + std::uint64_t(path) * 1'000'003ull + k);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "ended with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended by ") + strsignal(WTERMSIG(status));
    return "ended";
}

// One run of a driver program: spawned with its stderr (and stdout)
// appended to a file, told apart from its end by a pipe it holds open.
class DriverProcess {
public:
    // A failure leaves pid_ at 0 and the reason in problem_; waitReady() then returns false at
    // once, and the destructor has nothing to kill.
    DriverProcess(const std::string &program, const std::string &folder, std::uint64_t seed, long rounds,
                  const std::string &errors)
    {
        int fds[2];
        // Both ends close on exec, so the driver keeps only the copy put on kReadyFd.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            problem_ = "no pipe for the driver";
            return;
        }
        pipe_ = fds[0];
        const int w = fds[1];
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        // Appending keeps the output of earlier drivers, and stops stdout and stderr, opened
        // separately on one file, from writing over each other.
        posix_spawn_file_actions_addopen(&fa, 1, errors.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, errors.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        // A write end that is already 3 needs only its close-on-exec flag cleared, which a dup2
        // onto itself may not do. With the pipe on 3 and 4, the dup2 replaces the read end in the
        // child alone.
        if (w == kReadyFd)
            ::fcntl(w, F_SETFD, 0);
        else
            posix_spawn_file_actions_adddup2(&fa, w, kReadyFd);
        // Named strings, because argv holds bare pointers that must stay valid until the spawn
        // returns.
        const std::string seedText = std::to_string(seed), roundsText = std::to_string(rounds),
                          fdText = std::to_string(kReadyFd);
        const char *argv[] = {program.c_str(), "--data",  folder.c_str(), "--seed",        seedText.c_str(),
                              "--rounds",      roundsText.c_str(), "--ready-fd", fdText.c_str(), nullptr};
        const int rc = posix_spawn(&pid_, program.c_str(), &fa, nullptr, const_cast<char **>(argv), environ);
        // The harness's own write end is closed next, whether or not the spawn worked; left open,
        // it would keep the pipe from ever hanging up and the driver's end would go unnoticed.
        posix_spawn_file_actions_destroy(&fa);
        ::close(w);
        // posix_spawn returns its error number instead of setting errno, and pid_ is not to be
        // relied on after a failure, so it goes back to 0.
        if (rc != 0) {
            pid_ = 0;
            problem_ = "cannot start " + program + ": " + std::strerror(rc);
        }
    }

    ~DriverProcess()
    {
        // Reached with a live child when it did not get ready or finish in time; no driver is left
        // running or unreaped.
        if (pid_ > 0)
            kill();
        if (pipe_ >= 0)
            ::close(pipe_);
    }

    DriverProcess(const DriverProcess &) = delete;
    DriverProcess &operator=(const DriverProcess &) = delete;

    const std::string &problem() const { return problem_; }

    // Waits for the driver to say its writing starts; false (with the
    // problem) when it ended or did not say so in time.
    bool waitReady()
    {
        if (pid_ <= 0)
            return false;
        if (!wait(kStartMs, POLLIN)) {
            problem_ = "did not begin to write within " + std::to_string(kStartMs / 1000) + " s";
            return false;
        }
        char c = 0;
        // A hang-up wakes the wait as well, so the read tells the two apart: one byte means the
        // writing starts, end of file that the driver closed its end without a word.
        if (::read(pipe_, &c, 1) == 1 && c == 'r')
            return true;
        ended(kStartMs);   // it let go of the pipe: it ends
        problem_ = describeStatus(status_) + " before it began to write";
        return false;
    }

    // Waits up to `ms` for the driver to end; true (and reaped) when it did.
    bool ended(long ms)
    {
        if (pid_ <= 0)
            return true;
        // With no events asked for, poll still reports a hang-up, while an unread byte in the pipe
        // would not count as an end.
        if (!wait(ms, 0))
            return false;
        // The pipe can hang up shortly before the process is gone; waitpid blocks for the
        // remainder.
        reap();
        return true;
    }

    // Needs a child not yet reaped: with pid_ at 0 the signal would go to the harness's own
    // process group.
    void kill()
    {
        ::kill(pid_, SIGKILL);
        reap();
    }

    int status() const { return status_; }

private:
    static constexpr int kReadyFd = 3;

    // Polls the pipe for `events` (the driver's end always counts: it lets
    // go of the pipe), up to `ms`.
    bool wait(long ms, short events)
    {
        using Clock = std::chrono::steady_clock;
        // The deadline is fixed once, so an interrupted poll does not start the time anew: of
        // 60,000 ms, a signal after 20,000 leaves 40,000 for the next turn.
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const long left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            pollfd p{pipe_, events, 0};
            // Held at 0 or above, since a negative timeout makes poll wait without end.
            const int n = ::poll(&p, 1, int(std::max(left, 0L)));
            if (n > 0)
                return (p.revents & (events | POLLHUP | POLLERR)) != 0;
            if (n == 0 || errno != EINTR)
                return false;
        }
    }

    void reap()
    {
        while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        // Marks the child as reaped, so that the destructor does not signal an id the system may
        // have given to another process.
        pid_ = 0;
    }

    pid_t pid_ = 0;
    int pipe_ = -1;
    int status_ = 0;
    std::string problem_;
};

std::uintmax_t sizeOf(const std::string &path)
{
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size(path, ec);
    // A file that does not exist yet counts as empty, as before the first driver, so its output is
    // read from offset 0.
    return ec ? 0 : n;
}

// The last lines the driver wrote on stderr since `from`.
std::vector<std::string> errorLines(const std::string &path, std::uintmax_t from)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(std::streamoff(from));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Keeps the end, where the cause of a failure is likeliest: of 50 lines the first 20 go.
    if (lines.size() > kShownErrorLines)
        lines.erase(lines.begin(), lines.end() - std::ptrdiff_t(kShownErrorLines));
    return lines;
}

class PathRun {
public:
    PathRun(CrashPath path, const HarnessOptions &o, std::string folder, std::ostream &report)
        : path_(path), o_(o), folder_(std::move(folder)), errors_(folder_ + "/driver.err"), report_(report),
          moments_(derivedSeed(o.seed, path, 0))
    {
        out_.path = path;
    }

    PathOutcome run()
    {
        const auto began = std::chrono::steady_clock::now();
        report_ << name() << ": data in " << folder_ << "\n";
        {
            // The block ends the DataSet before any driver starts on the same folder.
            const DataSet ds(folder_);
            opening_ = seedBooks(ds, kCrashVendors, out_.violations);
            closeThreadConnections();
        }
        // Books already at fault after seeding get no drivers, as later checks could not tell old
        // damage from that of a kill.
        if (out_.violations.empty()) {
            // Counts from 1 because k = 0 seeds the kill moments.
            for (int k = 1; k <= o_.killsPerPath; ++k)
                killed(k);
            finished();
        }
        out_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        summary();
        return out_;
    }

private:
    std::string name() const { return std::string(crashPathName(path_)); }
    std::string program() const { return o_.programs + "/" + std::string(crashDriverProgram(path_)); }

    void killed(int k)
    {
        // Taken before the spawn, so that the lines shown later are this driver's alone.
        const std::uintmax_t from = sizeOf(errors_);
        DriverProcess d(program(), folder_, derivedSeed(o_.seed, path_, std::uint64_t(k)), 0, errors_);
        const std::string when = name() + " kill " + std::to_string(k) + "/" + std::to_string(o_.killsPerPath);
        if (!d.waitReady()) {
            fault(when + ": the driver " + d.problem(), from);
            return;
        }
        // Both limits are included, and earliestMs must not exceed latestMs. A driver that never
        // got ready draws nothing, so the delays of the kills after it move up by one.
        const long delay = std::uniform_int_distribution<long>(o_.earliestMs, o_.latestMs)(moments_);
        // Waiting for the end doubles as the delay: false after the full time is the expected
        // case. With rounds 0 the driver has no end of its own, so true is a fault, though the
        // books are still checked.
        if (d.ended(delay)) {
            fault(when + ": the driver " + describeStatus(d.status()) + " before its kill after " + std::to_string(delay)
                      + " ms",
                  from);
        } else {
            d.kill();
            ++out_.kills;
        }
        check(when + " after " + std::to_string(delay) + " ms", false, from);
    }

    void finished()
    {
        const std::uintmax_t from = sizeOf(errors_);
        const long rounds = finishingRounds(path_);
        // Takes the seed number after the last kill's, for example 21 after 20 kills.
        DriverProcess d(program(), folder_, derivedSeed(o_.seed, path_, std::uint64_t(o_.killsPerPath) + 1), rounds,
                        errors_);
        const std::string when = name() + " unkilled run of " + std::to_string(rounds) + " rounds";
        if (!d.waitReady())
            fault(when + ": the driver " + d.problem(), from);
        else if (!d.ended(kFinishMs))
            fault(when + ": the driver did not end within " + std::to_string(kFinishMs / 1000) + " s", from);
        else if (!WIFEXITED(d.status()) || WEXITSTATUS(d.status()) != 0)
            fault(when + ": the driver " + describeStatus(d.status()), from);
        check(when, true, from);
    }

    void check(const std::string &when, bool settled, std::uintmax_t from)
    {
        const CrashCheck c = checkCrashedBooks(folder_, path_, opening_, settled);
        std::vector<std::string> fresh;
        // The text is the key: if one check finds A and B and the next A, B and C, the second
        // reports only C.
        for (const std::string &v : c.violations)
            if (seen_.insert(v).second)
                fresh.push_back(v);
        // These counts replace those of the check before instead of adding to them, so the summary
        // shows the last check's.
        out_.documents = c.documents;
        out_.lines = c.lines;
        out_.runs = c.runs;
        out_.runsWithoutCount = c.runsWithoutCount;
        out_.stored = c.log.stored;
        out_.changed = c.log.changed;
        out_.deleted = c.log.deleted;
        report_ << when << ": " << c.documents << " documents, " << c.lines << " ledger lines";
        if (path_ == CrashPath::Interface)
            report_ << ", " << c.runs << " runs (" << c.runsWithoutCount << " without a processed count)";
        if (fresh.empty()) {
            // "nothing new" means that violations reported earlier still stand.
            report_ << (c.violations.empty() ? ", ok\n" : ", nothing new\n");
            return;
        }
        ++out_.checksWithNewViolations;
        report_ << ", " << fresh.size() << " new violations:\n";
        for (std::size_t i = 0; i < fresh.size() && i < kShownViolations; ++i)
            report_ << "  - " << fresh[i] << "\n";
        // Only the report is cut short; the outcome receives all the new violations.
        if (fresh.size() > kShownViolations)
            report_ << "  ... and " << fresh.size() - kShownViolations << " more\n";
        showErrors(from);
        out_.violations.insert(out_.violations.end(), fresh.begin(), fresh.end());
    }

    void fault(const std::string &what, std::uintmax_t from)
    {
        report_ << what << "\n";
        out_.driverFaults.push_back(what);
        showErrors(from);
    }

    void showErrors(std::uintmax_t from)
    {
        const std::vector<std::string> lines = errorLines(errors_, from);
        if (lines.empty())
            return;
        report_ << "  the driver's stderr, last lines:\n";
        for (const std::string &l : lines)
            report_ << "  | " << l << "\n";
    }

    void summary()
    {
        report_ << name() << ": " << out_.kills << " kills, " << out_.documents << " documents ("
                << out_.stored << " stored, " << out_.changed << " changed, " << out_.deleted << " deleted), "
                << out_.lines << " ledger lines";
        if (path_ == CrashPath::Interface)
            report_ << ", " << out_.runs << " runs (" << out_.runsWithoutCount << " without a processed count)";
        report_ << "; " << out_.violations.size() << " violations after " << out_.checksWithNewViolations
                << " of " << o_.killsPerPath + 1 << " checks; " << out_.driverFaults.size() << " driver faults; "
                << out_.seconds << " s\n";
    }

    CrashPath path_;
    // Held by reference, like the report, so the caller's options must outlive the run.
    const HarnessOptions &o_;
    // errors_ is built from folder_, so folder_ must stay declared before it.
    std::string folder_, errors_;
    std::ostream &report_;
    std::mt19937_64 moments_;
    BooksOpening opening_;
    std::set<std::string> seen_;
    PathOutcome out_;
};

} // namespace

bool HarnessOutcome::sound() const
{
    for (const PathOutcome &p : paths)
        if (!p.violations.empty() || !p.driverFaults.empty())
            return false;
    return true;
}

std::string programFolder()
{
    // Asks the system for the running program, so the answer does not depend on the working
    // directory; on failure the result is empty, and replayCommand() then names the program
    // without a folder.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

std::string replayCommand(const HarnessOptions &o)
{
    std::string command = (o.programs.empty() ? std::string() : o.programs + "/") + "tevo_crash --seed " +
                          std::to_string(o.seed) + " --kills " + std::to_string(o.killsPerPath) + " --earliest-ms " +
                          std::to_string(o.earliestMs) + " --latest-ms " + std::to_string(o.latestMs);
    // A path is named only when it was the sole one run; otherwise the command leaves the choice
    // to the program's default.
    if (o.paths.size() == 1)
        command += " --path " + std::string(crashPathName(o.paths.front()));
    return command;
}

HarnessOutcome runCrashHarness(const HarnessOptions &o, std::ostream &report)
{
    HarnessOutcome outcome;
    outcome.seed = o.seed;
    report << "tevo_crash: seed " << o.seed << "; replay with: " << replayCommand(o) << "\n";
    std::string base = o.folder;
    if (base.empty()) {
        const char *tmp = std::getenv("TMPDIR");
        // A TMPDIR that is set but empty counts as unset.
        base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = base + "/tevo-crash-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so from here on pattern is the real folder.
    if (!::mkdtemp(pattern.data())) {
        report << "tevo_crash: cannot make a folder in " << base << "\n";
        // Recorded as a driver fault so that sound() returns false; with no path in the list it
        // would return true.
        PathOutcome failed;
        failed.driverFaults.push_back("no data folder");
        outcome.paths.push_back(failed);
        return outcome;
    }
    for (CrashPath path : o.paths) {
        const std::string folder = pattern + "/" + std::string(crashPathName(path));
        std::filesystem::create_directories(folder);
        outcome.paths.push_back(PathRun(path, o, folder, report).run());
        report.flush();
    }
    if (o.keep) {
        report << "tevo_crash: the data sets are kept in " << pattern << "\n";
    } else {
        // With an error code the removal does not throw, so a clean-up that fails cannot lose the
        // outcome.
        std::error_code ec;
        std::filesystem::remove_all(pattern, ec);
    }
    return outcome;
}

} // namespace tevo::testing
