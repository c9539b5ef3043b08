// "Input Date And Vendor Range", the range window of the aged payables
// reports and the vendor statements: the statement date and the first and
// last vendor codes, each code checked against CUSTOMER when accepted.
#include "dictionary/dictionary.h"
#include "payables/aged_reports.h"
#include "payables/report_layouts.h"

namespace tevo::tevopays {

StatementDateAndVendorRangeWindow::StatementDateAndVendorRangeWindow()
    : PayablesRangeWindow("StatementDateAndVendorRange", kStatementRangeModule)
{
}

void StatementDateAndVendorRangeWindow::BindVariables(Window &w)
{
    w.bindVariable("StatementDate", tevo::StatementDate);
    w.bindVariable("FromCustomerCode", tevo::FromCustomerCode);
    w.bindVariable("ToCustomerCode", tevo::ToCustomerCode);
    AddVendorEntry("?FromCustomerCode", "FromCustomerCode", "?LookupFromCustomerCode");
    AddVendorEntry("?ToCustomerCode", "ToCustomerCode", "?LookupToCustomerCode");
}

int StatementDateAndVendorRangeWindow::OpenFiles() { return Relate::CUSTOMER->Open(); }

void StatementDateAndVendorRangeWindow::CloseFiles() { Relate::CUSTOMER->Close(); }

void StatementDateAndVendorRange()
{
    StatementDateAndVendorRangeWindow w;
    w.Run();
}

} // namespace tevo::tevopays
