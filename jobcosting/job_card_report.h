// JobCardReport: a card per job in job-number order, with the job's
// particulars, its actual, budgeted and variance figures and the dates of
// its last transactions; then, as the run's options say, its comments and
// its transactions: the general-ledger lines posted against it (NOMTRAN by
// NTN:JobNumberKey), then, under words that say so, the lines on it of the
// payables documents not yet transferred to the ledger
// (payables/untransferred_job_lines.h); each job on a new page or not.
//
// Invariants:
//   - the three options are the run's copy, taken with its limits;
//   - the card's figures come from the job as stored (cardFigures); the
//     record is never changed;
//   - a job's lines are those whose job number equals the job's as the key
//     compares it (case and trailing blanks ignored): the loop stops at the
//     first line of another job;
//   - a document's line is listed once: from the ledger once the document
//     is there, from the document until then (so the lines add up to the
//     actuals its save moved, whether the transfer has run or not);
//   - a failed read of NOMTRAN or of the documents (other than its end) is
//     reported by the file layer and ends the run with response 2: nothing
//     previewed, so a card with a cut line list is never shown as a
//     finished report.
#pragma once

#include <optional>

#include "jobcosting/job_figures.h"
#include "jobcosting/job_report.h"
#include "payables/untransferred_job_lines.h"

namespace tevo::tevojobs {

class JobCardReportRun : public JobReport {
public:
    JobCardReportRun();
    int TakeRecord() override;

    // The card's figures of the job being printed.
    JobFigures Figures;
    // The signed amount of the ledger line being printed.
    DecimalField<10, 6> JobTransactionAmount;

protected:
    void BindNames(Report &r) override;
    std::span<const FileId> MoreFiles() const override;

private:
    // The contents of the two transaction bands shown or hidden.
    void showTransactionContents(bool shown);
    // Prints the job's ledger lines, then those of documents not in the
    // ledger yet; false after a failed read.
    bool printLines();
    bool printUntransferred();

    FieldRef comments_;
    // The documents' lines not in the ledger, read once a run, at the
    // first job whose lines print.
    std::optional<UntransferredJobLines> untransferred_;
};

} // namespace tevo::tevojobs
