// The aged payables reports and the vendor statements: one selection of the
// open payables documents (by vendor, date and number, within the run's
// statement date and vendor codes) and one per-document step that signs,
// ages and buckets each balance, printed three ways: SummaryAPAgedReport
// (a line per vendor), DetailAPAgedReport (every document under its vendor)
// and VendorStatements (a statement per vendor, on pages of its own).
//
// Invariants:
//   - the aged reports bucket by the settings' periods (the process-wide
//     SYSDATA record), the statements by 30, 60 and 90, and keep no report
//     totals;
//   - vendor codes compare as the code key compares them, ignoring case and
//     trailing blanks, in the run's limits and in the vendor break, so one
//     vendor is one group whatever case its documents spell it in;
//   - the vendor totals hold the documents of the current vendor only; the
//     report totals hold every selected document; both count a balance in
//     the total whatever its bucket;
//   - nothing is written.
#pragma once

#include <array>

#include "framework/step.h"
#include "payables/aging.h"
#include "payables/range_window.h"
#include "payables/report_frame.h"
#include "runtime/values/decimal.h"

namespace tevo::tevopays {

class AgedPayablesReport : public PayablesReport {
public:
    enum class Kind { Summary, Detail, Statements };
    explicit AgedPayablesReport(Kind kind);

    int TakeRecord() override;

    // --- the values of the document being printed
    Decimal TransactionTotal;
    Decimal TransactionBalance;
    std::int32_t DaysOutstanding = 0;
    // --- the current vendor's totals and the report's
    Decimal TotalOutstanding;
    std::array<Decimal, 4> Period;
    Decimal GrandTotalOutstanding;
    std::array<Decimal, 4> GrandTotalPeriod;
    // The current document's vendor code as the code key compares it; the
    // vendor group breaks on it.
    std::string VendorBreak;

    // The periods this run buckets by.
    AgingPeriods periods() const;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    int AskRange() override;
    int PrepareRun() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;
    int RecordTest() override;

private:
    void clearVendorTotals();

    Kind kind_;
    StepStringClass step_;
    bool firstDocument_ = true;
};

void SummaryAPAgedReport();
void DetailAPAgedReport();
void VendorStatements();

// "Input Date And Vendor Range": the statement date and the vendor codes of
// the aged reports and the statements.
class StatementDateAndVendorRangeWindow : public PayablesRangeWindow {
public:
    StatementDateAndVendorRangeWindow();

protected:
    void BindVariables(Window &w) override;
    int OpenFiles() override;
    void CloseFiles() override;
};

// Asks the range; GlobalResponse 1 (Continue) or 2.
void StatementDateAndVendorRange();

} // namespace tevo::tevopays
