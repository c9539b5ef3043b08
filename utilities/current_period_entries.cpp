// The ledgers' current period entries.
#include "utilities/current_period_entries.h"

#include "runtime/dialogs/message.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "utilities/periods.h"

namespace tevo::tevoutil {

namespace {

using R = SYSDATARecord;

// One ledger's row: the labels of its period and year entries, and the period field that both lead
// to.
struct LedgerEntries {
    std::string_view period, year;
    Ledger ledger;
    // Naming the field in the table lets one loop serve all the ledgers.
    PackedMember<R, std::int32_t> field;
};

constexpr LedgerEntries kLedgers[] = {
    {"?SDT:CURRENTGLPERIOD", "?SDT:CURRENTGLYEAR", Ledger::General, &R::CURRENTGLPERIOD},
    {"?SDT:CURRENTARPERIOD", "?SDT:CURRENTARYEAR", Ledger::Receivables, &R::CURRENTARPERIOD},
    {"?SDT:CURRENTAPPERIOD", "?SDT:CURRENTAPYEAR", Ledger::Payables, &R::CURRENTAPPERIOD},
};

} // namespace

bool takeCurrentPeriodEntry(Window &w, std::string_view label, SYSDATARecord &edited, const SYSDATARecord &stored)
{
    for (const LedgerEntries &l : kLedgers) {
        const bool period = equalsNoCase(label, l.period);
        if (!period && !equalsNoCase(label, l.year))
            continue;
        // An accepted year entry also has its ledger's period checked, as the dates depend on
        // both.
        const std::int32_t p = l.field.get(edited);
        if (p != 0 && !validPeriod(p)) {
            MESSAGE(std::string(kPeriodOutOfRange), {}, MessageIcon::Exclamation);
            const std::int32_t before = l.field.get(stored);
            // With 15 typed over a stored 3 the entry returns to 3; over a stored 20 it becomes 0.
            l.field.set(edited, validPeriod(before) ? before : 0);
            w.display();
            // The period entry gets the focus even when the year was the one accepted, because the
            // period is what was refused.
            w.select(w.feq(l.period));
            return true;
        }
        // OK's pass over every entry checks them; it must not compute over
        // dates the user typed after choosing the period.
        if (p != 0 && !w.inAcceptAll()) {
            recomputeCurrentPeriod(edited, l.ledger);
            w.display();
        }
        return true;
    }
    // The label belongs to no ledger, so the caller handles it.
    return false;
}

} // namespace tevo::tevoutil
