// The cheque run of the payments list: the alignment cheque, the printing
// attempts until the user says the cheques printed well, and the posting
// of the accepted attempt.
//
// "LastCheck" holds the next cheque number. A number that went out on
// paper or into a PDF is never proposed again, even when the attempt is
// spoiled or its posting fails: it is stored after every attempt that
// reached a printer or a PDF, and again after a committed posting unless
// another run has stored a higher number since.
#include "payables/check_run.h"

#include <optional>
#include <string>

#include "payables/check_dialogs.h"
#include "payables/check_posting.h"
#include "payables/print_checks.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message.h"

namespace tevo::tevopays {

namespace {

void storeNext(std::int32_t next)
{
    if (!storeNextCheckNumber(next))
        MESSAGE("The next check number (" + std::to_string(next) + ") could not be written to " +
                    std::string(kCheckNumberFile) + ": the next run will propose an older number.",
                "Print Checks", MessageIcon::Exclamation);
}

// Written again once the posting committed, but never lowered: another run
// may have printed higher numbers since this attempt's were stored.
void storeNextAfterPosting(std::int32_t next)
{
    const std::optional<std::int32_t> stored = proposedCheckNumber();
    if (!stored || *stored < next)
        storeNext(next);
}

} // namespace

void checkRun() { checkRun(postCheques); }

void checkRun(const ChequePosting &post)
{
    if (MESSAGE("Print alignment Check?", "Align checks in printer", MessageIcon::Question, button::YesNo,
                button::No) == button::Yes) {
        PrintChecks(0);
        return;
    }
    for (std::int32_t attempt = 1;; ++attempt) {
        CheckAttempt printed;
        if (PrintChecks(attempt, printed) == 0)
            return;
        // Cheques that reached no printer and no file were never issued:
        // posting them would mark payments paid by cheques nobody has.
        if (!printed.delivered || printed.cheques.empty())
            return;
        storeNext(printed.cheques.back().number + 1);
        if (AskPost() == 0)
            continue;
        if (post(printed.cheques))
            storeNextAfterPosting(printed.cheques.back().number + 1);
        return;
    }
}

} // namespace tevo::tevopays
