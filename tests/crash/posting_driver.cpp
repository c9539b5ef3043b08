// The crash driver of the ledger posted at once: in a loop, a new document
// stored and posted in one frame, now and then a stored one changed (stored
// changed, the old copy reversed, the new one posted) or deleted (deleted,
// reversed), or a new payment paid by cheque (stored, tagged, its cheque
// posted with its allocation), each in one frame, each logged once
// committed. Run by the
// crash harness: tevo_crash_posting --data DIR --seed N [--rounds N]
// [--ready-fd N].
#include "tests/crash/support/crash_documents.h"

using namespace tevo::testing;

int main(int argc, char **argv)
{
    const auto args = driverArguments(argc, argv);
    if (!args)
        return 2;
    CrashDriver driver(*args, CrashPath::PostingAtOnce);
    if (!driver.started())
        return driver.exitStatus();
    DocumentMaker maker(driver.random());
    driver.ready();
    for (long round = 0; driver.going(round) && !driver.faulty(); ++round) {
        const long choice = std::uniform_int_distribution<long>(0, 99)(driver.random());
        const std::int32_t highest = choice < 70 ? 0 : highestDocument();
        const std::int32_t some =
            highest == 0 ? 0 : std::uniform_int_distribution<std::int32_t>(1, highest)(driver.random());
        // A document drawn that is no longer stored makes way for a new one.
        if (some != 0 && (choice < 88 ? changeAndPost(driver, maker, some) : deleteAndReverse(driver, some)))
            continue;
        NewDocument d = maker.make();
        if (choice < 15 && d.doc.INVOICEORCASH == "C" && d.doc.TYPE == "P")
            payByCheque(driver, std::move(d), std::int32_t(round + 1));
        else
            storeAndPost(driver, std::move(d));
    }
    return driver.exitStatus();
}
