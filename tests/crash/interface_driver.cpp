// The crash driver of the ledger posted later: in a loop, a few new
// documents stored and posted in one frame each (the vendor and the job
// move; none in the first round of a start), then the interface built and
// posted into the ledger by a run;
// each document logged once committed, each run once it has returned. Run
// by the crash harness: tevo_crash_interface --data DIR --seed N
// [--rounds N] [--ready-fd N].
#include "payables/interface_build.h"
#include "payables/interface_posting.h"
#include "tests/crash/support/crash_documents.h"

using namespace tevo;
using namespace tevo::testing;

namespace {

// Documents added before each run: now and then enough for a run of several
// frames.
constexpr long kMostDocumentsPerRound = 120;

} // namespace

int main(int argc, char **argv)
{
    const auto args = driverArguments(argc, argv);
    if (!args)
        return 2;
    CrashDriver driver(*args, CrashPath::Interface);
    if (!driver.started())
        return driver.exitStatus();
    DocumentMaker maker(driver.random());
    driver.ready();
    for (long round = 0; driver.going(round) && !driver.faulty(); ++round) {
        // A start first posts what a killed run left, so that the backlog
        // never outgrows the time a run has before the next kill.
        for (long n = round == 0 ? 0 : std::uniform_int_distribution<long>(1, kMostDocumentsPerRound)(driver.random());
             n > 0 && !driver.faulty(); --n)
            storeAndPost(driver, maker.make());
        if (!BuildAPGLInterfaceRows().built) {
            driver.fault("the interface was not built");
            break;
        }
        const LedgerPostingRun run = PostAPGLInterfaceRows();
        if (run.run == 0) {
            driver.fault("no posting run was started");
            break;
        }
        driver.log("run " + std::to_string(run.run) + " " + std::to_string(run.posted));
        if (run.changed + run.alreadyPosted + run.missing != 0)
            driver.fault("run " + std::to_string(run.run) + " left rows out: " + std::to_string(run.changed)
                         + " changed, " + std::to_string(run.alreadyPosted) + " already posted, "
                         + std::to_string(run.missing) + " missing");
    }
    return driver.exitStatus();
}
