// The purchase transaction logs.
#include "payables/transaction_logs.h"

#include "dictionary/dictionary.h"
#include "payables/report_layouts.h"

namespace tevo::tevopays {

// Prints either side of the payables log from one report class, with the differences held in a
// LogSide row. The report keeps that row by reference, so the row must outlive it. PrepareRun sets
// the source, side and starting date in the TRN buffer, and TakeRecord then signs each document's
// total and prints its detail line.
const LogSide kInvoiceLog{"PurchaseInvoiceTransactionLog", "I", kOwedSigns, "Purchase Invoice Transaction Log",
                          {"Invoice#", "Invoice Total", "Vendor", "Vendor Name"}, kInvoiceLogModule};
const LogSide kPaymentLog{"PurchasePaymentTransactionLog", "C", kPaidSigns, "Purchase Payment Transaction Log",
                          {"Payment#", "Payment Total", "Customer", "Customer Name"}, kPaymentLogModule};

namespace {

const DateReading kByDate{TransRecord::SourceDateKey.index, "TRN:DATE", "TRN:Date >= FromDate",
                          [](const TransRecord &t) -> std::int32_t { return t.DATE; }, false};

} // namespace

PurchaseTransactionLog::PurchaseTransactionLog(const LogSide &side)
    : DateRangeReport(std::string(side.procedure), kByDate), side_(side)
{
}

int PurchaseTransactionLog::PrepareRun()
{
    TRN->SOURCE = Payables;
    TRN->INVOICEORCASH = side_.side;
    TRN->DATE = Range.FromDate;
    return Level::Benign;
}

ReportDef PurchaseTransactionLog::Layout()
{
    return transactionLogLayout(side_.module, side_.headings);
}

void PurchaseTransactionLog::BindNames(Report &r)
{
    for (const char *name : {"TRN:INVOICENUMBER", "TRN:DATE", "TRN:TYPE", "CUS:CODE", "CUS:NAME", "TRN:DESCRIPTION"})
        r.bind(name, dictionaryField(name));
    // The lambda reads the member whenever the name is evaluated; a value copied here would stay
    // as it was at binding, whatever document is being printed.
    r.bind("TransactionTotal", [this] { return Value(TransactionTotal); });
}

void PurchaseTransactionLog::SetUpProcess(Window &progress)
{
    DateRangeReport::SetUpProcess(progress);
    process().Names().bindConstant("InvoicesRequired", Value(std::string(side_.side)));
}

int PurchaseTransactionLog::TakeRecord()
{
    // Set before the detail line is printed, because the bound name reads this member: set later,
    // each line would show the previous document's amount.
    TransactionTotal = signedByType(TRN->TOTAL.value(), TRN->TYPE.view(), side_.signs);
    PayablesReport::TakeRecord();
    report()->print("?DETAIL");
    return Level::Benign;
}

void PurchaseInvoiceTransactionLog()
{
    PurchaseTransactionLog r(kInvoiceLog);
    r.Run();
}

void PurchasePaymentTransactionLog()
{
    PurchaseTransactionLog r(kPaymentLog);
    r.Run();
}

} // namespace tevo::tevopays
