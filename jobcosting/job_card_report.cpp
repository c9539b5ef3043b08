// The job card report (see job_card_report.h).
#include "jobcosting/job_card_report.h"

#include <functional>
#include <utility>

#include "dictionary/dictionary.h"
#include "dictionary/records_ledger.h"
#include "jobcosting/figure_layouts.h"
#include "jobcosting/group_break.h"
#include "jobcosting/procedures.h"
#include "runtime/values/strfuncs.h"
#include "storage/errors.h"

namespace tevo::tevojobs {

namespace {

namespace Resp = tevo::Response;

// Titled by its menu item ("Job &Cards"), as the recovery report is: the
// job list's title over a card named another report.
const JobReportRow kCard{"JobCardReport", "Job Cards", JobsRecord::CodeKey, JobSort::Number,
                         "Upper(JOB:JobNumber) >= Upper(FromJob)", JobJoin::Customer, &JobCardRange, &jobCardLayout};
// At namespace scope the array lasts for the whole program, which the span returned by MoreFiles
// relies on.
constexpr FileId kLines[] = {FileId::NOMTRAN};

} // namespace

JobCardReportRun::JobCardReportRun() : JobReport(kCard) {}

std::span<const FileId> JobCardReportRun::MoreFiles() const { return kLines; }

void JobCardReportRun::BindNames(Report &r)
{
    JobReport::BindNames(r);
    for (std::string_view name : {"NTN:TRANSACTIONDATE", "NTN:TRANSACTIONTYPE", "NTN:JOBANALYSIS",
                                  "NTN:INVOICENUMBER", "NTN:DESCRIPTION", "NTN:CUSTOMERVENDOR"})
        r.bind(name, dictionaryField(name));
    // Kept as a member because TakeRecord reads the text for each job to decide whether the
    // comments band shows.
    comments_ = dictionaryField("JOB:Comments");
    bindKeyedBreak(r, "JobBreak", "JOB:JOBNUMBER");
    r.bind("JobTransactionAmount", [this] { return Value(JobTransactionAmount.value()); });

    JobFigures &f = Figures;
    // The lambdas have different types, and std::function lets them share one table. They refer to
    // the member Figures, not to a local, so they stay valid after this method returns and give
    // the figures of the job last worked out.
    const std::pair<const char *, std::function<Decimal()>> figures[] = {
        {"ActualProfit", [&f] { return f.ActualProfit.value(); }},
        {"BudgetedProfit", [&f] { return f.BudgetedProfit.value(); }},
        {"VarianceIncome", [&f] { return f.VarianceIncome.value(); }},
        {"VarianceLabor", [&f] { return f.VarianceLabor.value(); }},
        {"VarianceMaterial", [&f] { return f.VarianceMaterial.value(); }},
        {"VarianceExpenditure", [&f] { return f.VarianceExpenditure.value(); }},
        {"VarianceProfit", [&f] { return f.VarianceProfit.value(); }},
        {"VarianceLaborUnits", [&f] { return f.VarianceLaborUnits.value(); }},
        {"VarPercentIncome", [&f] { return f.VarPercentIncome.value(); }},
        {"VarPercentLabor", [&f] { return f.VarPercentLabor.value(); }},
        {"VarPercentMaterial", [&f] { return f.VarPercentMaterial.value(); }},
        {"VarPercentExpenditure", [&f] { return f.VarPercentExpenditure.value(); }},
        {"VarPercentProfit", [&f] { return f.VarPercentProfit.value(); }},
        {"VarPercentLaborUnits", [&f] { return f.VarPercentLaborUnits.value(); }},
    };
    // Each function is copied into its binding, since the table ends with this method.
    for (const auto &[name, figure] : figures)
        r.bind(name, [figure] { return Value(figure()); });

    // Each job on a new page, as the run's options say.
    r.setPageBefore(card::JobHeader, Limits.PrintNewPageBeforeEachJob == 1);
}

void JobCardReportRun::showTransactionContents(bool shown)
{
    // Hides single controls rather than the bands, so a hidden band still takes up its height. The
    // headings are controls 60 to 67, the line's fields 70 to 76.
    Report &r = *report();
    for (int i = 0; i < card::TranHeadingCount; ++i)
        r.setHidden(card::TranHeading + i, !shown);
    for (int feq = card::TranDate; feq <= card::TranVendor; ++feq)
        r.setHidden(feq, !shown);
}

bool JobCardReportRun::printLines()
{
    Report &r = *report();
    // Clearing first keeps values of the last line read from taking part in the positioning; only
    // this job's number is then filled in.
    Access::NOMTRAN->ClearBuffer();
    NTN->JOBNUMBER = JOB->JOBNUMBER.view();
    if (Access::NOMTRAN->SetAt(NOMTRANRecord::JobNumberKey.index, 1) != Level::Benign)
        return false;
    showTransactionContents(true);
    // The header prints before the first read, so a job without ledger lines still gets its
    // headings.
    r.print(card::TranHeader);
    bool read = true;
    for (;;) {
        // Next gives the same kind of result at the end of the file and on a failure; only the
        // error code tells them apart. The end counts as a complete list, as it does for the job
        // with the last number.
        if (Access::NOMTRAN->Next() != Level::Benign) {
            read = lastError().code == ErrorCode::EndOfFile;
            break;
        }
        // The line of the next job is already in the buffer here but has not been printed. Leaving
        // this way keeps read true.
        if (compareNoCase(CLIP(NTN->JOBNUMBER.view()), CLIP(JOB->JOBNUMBER.view())) != 0)
            break;
        JobTransactionAmount = cardLineAmount(NTN->AMOUNT.value(), NTN->DRCR.view());
        r.print(card::TranLine);
    }
    // After a failed ledger read the documents' lines are skipped, but the contents are hidden
    // again either way, because the next job's card prints both bands as an empty gap.
    read = read && printUntransferred();
    showTransactionContents(false);
    return read;
}

bool JobCardReportRun::printUntransferred()
{
    // The result is kept even when it failed, so the documents are not read again for each job.
    if (!untransferred_)
        untransferred_ = untransferredJobLines();
    if (!untransferred_->ok)
        return false;
    // A job without such lines is a success and prints no caption.
    const auto found = untransferred_->byJob.find(jobLineKey(JOB->JOBNUMBER.view()));
    if (found == untransferred_->byJob.end())
        return true;
    Report &r = *report();
    r.print(card::Untransferred);
    // The layout's names are bound to the NTN buffer, so each line is copied there to be printed.
    // This overwrites the ledger record last read, which is why it runs only after the ledger loop
    // has ended.
    for (const NOMTRANRecord &line : found->second) {
        *NTN = line;
        JobTransactionAmount = cardLineAmount(NTN->AMOUNT.value(), NTN->DRCR.view());
        r.print(card::TranLine);
    }
    return true;
}

int JobCardReportRun::TakeRecord()
{
    // Must come before any band prints, since the bindings read Figures at print time.
    cardFigures(*JOB, Figures);
    // The card prints its own bands, not the frame's detail band.
    ReportFrame::TakeRecord();
    Report &r = *report();
    const bool comments = Limits.PrintJobComments == 1 && !CLIP(comments_.text()).empty();
    // The closing line gives way to the comments band. Both are set back after printing, so a
    // following job without comments starts from the usual state.
    if (comments) {
        r.setBandHidden(card::Comments, false);
        r.setHidden(card::ClosingLine, true);
    }
    r.print(card::Card);
    r.print(card::Comments);
    r.setBandHidden(card::Comments, true);
    r.setHidden(card::ClosingLine, false);
    // The two transaction bands with their contents hidden: a gap.
    r.print(card::TranLine);
    // Together the two bands leave 167 + 260 = 427 units of height below the card.
    r.print(card::TranHeader);
    // With the option off no line is read. A failed read cancels the run through the response, not
    // the return value, and a response already set is left as it is.
    if (Limits.PrintJobTransactions == 1 && !printLines() && Response == Resp::None)
        SetResponse(Resp::Cancelled);
    return Level::Benign;
}

void JobCardReport()
{
    JobCardReportRun r;
    r.Run();
}

} // namespace tevo::tevojobs
