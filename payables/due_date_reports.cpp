// The due-date reports.
#include "payables/due_date_reports.h"

#include "dictionary/dictionary.h"
#include "payables/report_layouts.h"
#include "payables/report_signs.h"

namespace tevo::tevopays {

namespace {

// The key, the field name, the filter text and the accessor all refer to DUEDATE; change them
// together, or the reading order and the date tested would disagree.
const DateReading kByDueDate{TransRecord::DueDateKey.index, "TRN:DUEDATE", "TRN:DueDate >= FromDate",
                             [](const TransRecord &t) -> std::int32_t { return t.DUEDATE; }, true};

} // namespace

DueDateReport::DueDateReport(Kind kind)
    : DateRangeReport(kind == Kind::Detail ? "PayablesDueDateReport" : "PayablesDueDateSummaryReport", kByDueDate),
      kind_(kind)
{
}

int DueDateReport::PrepareRun()
{
    // Source, side and paid flag fix the leading values for the key, and DUEDATE starts the
    // reading at FromDate.
    TRN->SOURCE = Payables;
    TRN->INVOICEORCASH = "I";
    TRN->PAID = FalseValue;
    TRN->DUEDATE = Range.FromDate;
    return Level::Benign;
}

std::string_view DueDateReport::Title() const
{
    return kind_ == Kind::Detail ? "Payables Due Date Report" : "Payables Due Date Summary Report";
}

ReportDef DueDateReport::Layout()
{
    return kind_ == Kind::Detail ? dueDateLayout() : dueDateSummaryLayout();
}

void DueDateReport::BindNames(Report &r)
{
    for (const char *name : {"TRN:INVOICENUMBER", "TRN:DUEDATE", "TRN:TYPE", "TRN:CUSTOMERREFERENCE",
                             "TRN:SALESORDERNO", "TRN:DESCRIPTION"})
        r.bind(name, dictionaryField(name));
    // Reads the member at each call, so a printed line shows what TakeRecord last stored.
    r.bind("TransactionTotal", [this] { return Value(TransactionTotal); });
    r.bind("TransactionBalance", [this] { return Value(TransactionBalance); });
}

void DueDateReport::SetUpProcess(Window &progress)
{
    DateRangeReport::SetUpProcess(progress);
    // Lets expressions held as text use the C++ constant by name.
    process().Names().bindConstant("FalseValue", Value(int(FalseValue)));
}

int DueDateReport::TakeRecord()
{
    // Both signed amounts must be set before the print below, which reads them through the bound
    // names.
    TransactionTotal = signedByType(TRN->TOTAL.value(), TRN->TYPE.view(), kOwedSigns);
    TransactionBalance = signedByType(TRN->BALANCE.value(), TRN->TYPE.view(), kOwedSigns);
    PayablesReport::TakeRecord();
    // Printed for both kinds; the summary's single line per due date has to come from its layout.
    report()->print("?DETAIL");
    return Level::Benign;
}

void PayablesDueDateReport()
{
    DueDateReport r(DueDateReport::Kind::Detail);
    r.Run();
}

void PayablesDueDateSummaryReport()
{
    DueDateReport r(DueDateReport::Kind::Summary);
    r.Run();
}

} // namespace tevo::tevopays
