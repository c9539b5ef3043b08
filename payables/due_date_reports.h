// The due-date reports: the open payables documents of the invoice side
// (TRN:PAID 0) by due date, within the run's due dates and vendor codes.
// PayablesDueDateReport lists each document under its due date with its
// total and balance; PayablesDueDateSummaryReport prints one line per due
// date with the number of documents and the balance due. One report told
// apart by its kind; neither changes a record.
//
// Invariants: the view reads Trans by TRN:DueDateKey with the source, the
// side and TRN:PAID 0 fixed and TRN:DUEDATE between the run's dates; the
// first document due after the end date ends the run as completed.
#pragma once

#include "payables/date_range_report.h"
#include "runtime/values/decimal.h"

namespace tevo::tevopays {

class DueDateReport : public DateRangeReport {
public:
    enum class Kind { Detail, Summary };
    explicit DueDateReport(Kind kind);

    int TakeRecord() override;

    // The document's total and balance with the sign of its type.
    Decimal TransactionTotal;
    Decimal TransactionBalance;

protected:
    int PrepareRun() override;
    std::string_view Title() const override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    Kind kind_;
};

void PayablesDueDateReport();
void PayablesDueDateSummaryReport();

} // namespace tevo::tevopays
