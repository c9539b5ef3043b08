// PrintChecks: the cheques of a cheque run, one page each, for the tagged
// payments in Tag2Prnt in the order they were tagged (T2P:ByTagId), through
// the print preview; or one alignment cheque of test values straight to the
// program's printer.
//
// Invariants:
//   - the cheque date and the first number are taken once, when the run
//     starts; the n-th cheque printed carries first number + n - 1;
//   - a cheque is printed only for a payment (source "P", side "C", type
//     "P") that exists and is still tagged, whose open balance is above 0
//     and has words;
//     any other row prints nothing, uses no number, and is named in one
//     message before the preview;
//   - what an attempt printed is handed back through the call's own result
//     (nothing of a run is process-wide), with whether anything reached a
//     printer or a PDF;
//   - the alignment cheque is filled in a record pair of its own: the
//     thread's Trans and CUSTOMER buffers are left as they were;
//   - nothing is written to any file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "framework/step.h"
#include "payables/check_posting.h"
#include "payables/report_frame.h"

namespace tevo::tevopays {

// What one call of PrintChecks printed.
struct CheckAttempt {
    std::int32_t firstNumber = 0;        // the call's answer: 0 when no run started
    std::vector<PrintedCheck> cheques;   // in printed order
    bool delivered = false;              // anything reached a printer or a PDF
};

class PrintChecksReport : public PayablesReport {
public:
    explicit PrintChecksReport(std::int32_t mode);

    int TakeRecord() override;
    void ProcessEnded() override;

    // What the run printed, once it has ended: its cheques only when the
    // run reached its pages (a run cancelled or failed on the way hands
    // back none), and whether any page reached a printer or a PDF.
    CheckAttempt result();

    // --- the run's values
    std::int32_t StartCheckNo = 0;   // the number of the next cheque
    Date CheckDate = 0;
    std::string CheckWordAmount;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    int PrepareRun() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    void printAlignmentCheck();
    // Why the document in the thread's Trans buffer gets no cheque; empty
    // when it gets one (its words then in CheckWordAmount).
    std::string refusal(bool found);

    std::int32_t mode_;
    StepLongClass step_;
    // The cheque being printed: the report reads these, never the thread's
    // buffers.
    TransRecord document_;
    CUSTOMERRecord vendor_;
    CheckAttempt attempt_;
    std::vector<std::string> skipped_;
};

// The cheques of the tagged payments (mode not 0) or one alignment cheque
// (mode 0). Answers the first cheque number of the run, 0 when none was
// started; `printed` gets what the call printed.
std::int32_t PrintChecks(std::int32_t mode, CheckAttempt &printed);
std::int32_t PrintChecks(std::int32_t mode);

// The layout of one cheque (defined with the windows of the cheque run).
// Binds: TRN:INVOICENUMBER, TRN:DESCRIPTION, TRN:BALANCE, StartCheckNo,
// CheckDate, CheckWordAmount, CUS:NAME and CUS:ADDRESS1 to CUS:ADDRESS4 (the
// payee's whole address, one line under the other).
ReportDef checkLayout();

// The numbers the cheque's controls print under.
namespace cheque {
enum : int {
    TopInvoiceNumber = 1,
    TopCheckNumber,
    TopDate,
    TopDescription,
    TopAmount,
    Date,
    Amount,
    Words,
    Name,
    Address1,
    Address3,
    Address4,
    BottomInvoiceNumber,
    BottomCheckNumber,
    BottomDescription,
    BottomDate,
    BottomAmount,
    Address2,
};
} // namespace cheque

} // namespace tevo::tevopays
