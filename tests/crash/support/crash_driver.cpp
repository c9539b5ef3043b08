// A crash driver's arguments, start, shut-down, log and frames.
#include "tests/crash/support/crash_driver.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>

#include "dictionary/tevobase.h"
#include "framework/filemanager_driver.h"
#include "payables/interface_build.h"
#include "payables/posting.h"
#include "payables/tevopays.h"
#include "runtime/dialogs/dialogs_headless.h"
#include "runtime/values/datetime.h"
#include "tests/crash/support/arguments.h"

namespace tevo::testing {

namespace {

// Reads the command line into DriverArguments, starts and stops the payables libraries inside the
// data folder, and reports to the harness by stderr lines, one byte on the ready descriptor and
// the commit log. The constructor returns at the first step that fails and leaves started_ false,
// so callers must test started() before log(), which uses a writer that exists only once the start
// got that far. A fault stops nothing by itself: it sets the flag that exitStatus() turns into 1.
void tell(const std::string &text)
{
    const std::string line = "driver: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace

std::optional<DriverArguments> driverArguments(int argc, char **argv)
{
    DriverArguments a;
    bool seeded = false;
    for (int i = 1; i < argc; i += 2) {
        const std::string_view name = argv[i];
        if (i + 1 >= argc) {
            tell("no value after " + std::string(name));
            return std::nullopt;
        }
        const std::string_view value = argv[i + 1];
        bool ok = true;
        if (name == "--data")
            a.data = value;
        else if (name == "--seed")
            ok = seeded = readNumber(value, a.seed);
        else if (name == "--rounds")
            ok = readNumber(value, a.rounds) && a.rounds >= 0;
        else if (name == "--ready-fd")
            ok = readNumber(value, a.readyFd);
        else
            ok = false;
        if (!ok) {
            tell("cannot take " + std::string(name) + " " + std::string(value));
            return std::nullopt;
        }
    }
    // Any number is a valid seed, 0 included, so a flag tells whether one was given.
    if (a.data.empty() || !seeded) {
        tell("usage: " + std::string(argv[0]) + " --data DIR --seed N [--rounds N] [--ready-fd N]");
        return std::nullopt;
    }
    return a;
}

CrashDriver::CrashDriver(const DriverArguments &args, CrashPath path)
    : random_(args.seed), rounds_(args.rounds), readyFd_(args.readyFd)
{
    // A driver never outlives the program that started it (a harness
    // killed in its turn), or it would write on until killed by hand.
    const pid_t parent = ::getppid();
    // The parent is asked for again because one that died before prctl took effect would send no
    // signal; a changed id shows that case.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) {
        tell("the program that started the driver is gone");
        return;
    }
    // Must come before the log is opened, whose relative name then lands in the data folder.
    if (::chdir(args.data.c_str()) != 0) {
        tell("cannot work in " + args.data);
        return;
    }
    installDialogPresenter(std::make_shared<HeadlessPresenter>());
    setToday(kBooksToday);
    *SDT = crashSettings(path);
    AllPeriods = 1;
    tevobase::LibraryStartup();
    tevopays::LibraryStartup();
    // Set before the log is opened, so that the destructor shuts the libraries down even when the
    // log fails.
    loaded_ = true;
    log_.emplace(std::string(kCommitLogFile));
    if (!log_->ok()) {
        tell("cannot open the commit log");
        return;
    }
    started_ = true;
}

CrashDriver::~CrashDriver()
{
    if (loaded_) {
        tevopays::LibraryShutdown();
        tevobase::LibraryShutdown();
    }
    // Closed after the shut-down, as the harness takes the hang-up for the driver's end.
    if (readyFd_ >= 0)
        ::close(readyFd_);
}

void CrashDriver::ready()
{
    if (readyFd_ < 0)
        return;
    if (::write(readyFd_, "r", 1) != 1)
        tell("the harness was not told that the writing starts");
}

void CrashDriver::log(const std::string &line)
{
    if (!log_->append(line))
        fault("could not log \"" + line + "\"");
}

void CrashDriver::fault(const std::string &what)
{
    tell(what);
    faulty_ = true;
}

} // namespace tevo::testing
