// The purchase transaction logs: the payables documents of one side (the
// invoice side's invoices and credit notes, or the cash side's payments
// and refunds) in a range of dates and vendor codes, day by day, with a
// total per day and one for the run. PurchaseInvoiceTransactionLog and
// PurchasePaymentTransactionLog are one report told apart by a row of
// data. Neither changes a record.
//
// Invariants: the view reads Trans by TRN:SourceDateKey with the source and
// the side fixed and TRN:DATE between the run's dates (0 is no limit); the
// filter "TRN:Date >= FromDate" and the record tests (date after ToDate,
// vendor outside the codes) judge every row read, from the run's own copy
// of the range values only.
#pragma once

#include <array>
#include <string_view>

#include "payables/date_range_report.h"
#include "payables/report_signs.h"
#include "runtime/values/decimal.h"

namespace tevo::tevopays {

// What tells the two logs apart.
struct LogSide {
    std::string_view procedure;
    std::string_view side;        // TRN:INVOICEORCASH of its documents
    TypeSigns signs;
    std::string_view title;
    // The headings of the number, total, code and name columns.
    std::array<std::string_view, 4> headings;
    std::string_view module;      // its definitions' module
};

extern const LogSide kInvoiceLog;
extern const LogSide kPaymentLog;

class PurchaseTransactionLog : public DateRangeReport {
public:
    explicit PurchaseTransactionLog(const LogSide &side);

    int TakeRecord() override;

    // The document's total with the sign of its type on this log.
    Decimal TransactionTotal;

protected:
    int PrepareRun() override;
    std::string_view Title() const override { return side_.title; }
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    const LogSide &side_;
};

void PurchaseInvoiceTransactionLog();
void PurchasePaymentTransactionLog();

} // namespace tevo::tevopays
