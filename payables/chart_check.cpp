// The chart checks of a document's accounts.
#include "payables/chart_check.h"

#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

std::string notInChart(std::int32_t account, std::string_view department)
{
    // A department of blanks only is clipped to nothing and reads as "without a department". The
    // text has no full stop; refusalOf adds one.
    const std::string_view dept = CLIP(department);
    return "GL account " + std::to_string(account)
           + (dept.empty() ? std::string(" without a department") : " with department " + std::string(dept))
           + " is not in the chart of accounts";
}

std::string chartRefusal(FileManager &coa, std::span<const PlannedLine> plan)
{
    // The lookups overwrite the NOMCOA buffer, so it is saved here and restored at the end. The
    // loop leaves by break rather than return so that the restore also happens after a refusal.
    const FileManager::Snapshot kept = coa.SaveBuffer();
    std::string refusal;
    for (const PlannedLine &p : plan) {
        coa.ClearBuffer();
        COA->ACCOUNTNUMBER = p.line.ACCOUNTNUMBER;
        COA->DEPARTMENT = p.line.DEPARTMENT.view();
        if (coa.TryFetch(NOMCOARecord::AccountNumberKey.index) != Level::Benign) {
            refusal = notInChart(p.line.ACCOUNTNUMBER, p.line.DEPARTMENT.view());
            break;
        }
    }
    coa.RestoreBuffer(kept);
    return refusal;
}

namespace {

// The refusal of the plan through the thread's NOMCOA manager.
std::string refusalOf(std::span<const PlannedLine> plan)
{
    OpenedFile coa(Access::NOMCOA);
    // An unreadable chart is itself a refusal, so a failed open never passes as "account found".
    if (!coa.ok())
        return "The chart of accounts could not be read.";
    const std::string refusal = chartRefusal(*coa, plan);
    return refusal.empty() ? refusal : refusal + ".";
}

} // namespace

std::string lineAccountRefusal(const TransDtlRecord &line)
{
    if (SDT->GENERALLEDGER == 0)
        return {};
    // The role only fills the structure; the check looks at nothing but the account and
    // department.
    PlannedLine p{LineRole::Expense, NOMTRANRecord{}};
    p.line.ACCOUNTNUMBER = line.ACCOUNTNUMBER;
    p.line.DEPARTMENT = line.DEPARTMENT.view();
    return refusalOf(std::span<const PlannedLine>(&p, 1));
}

std::string documentAccountRefusal(const TransRecord &doc, std::span<const TransDtlRecord> lines)
{
    if (SDT->GENERALLEDGER == 0 || !invoiceSide(doc))
        return {};
    // The lines come from the same planner the posting rules provide, so the accounts tested are
    // those an immediate posting would name.
    const std::vector<PlannedLine> plan = ledgerLines(doc, lines, nullptr, *SDT, 0, LedgerTarget::Immediate);
    return refusalOf(plan);
}

} // namespace tevo
