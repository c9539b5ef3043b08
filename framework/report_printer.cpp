// The report printer in use.
#include "framework/report_printer.h"

namespace tevo {

namespace {

ReportPrinter &installed()
{
    // Built empty on the first call and shared by both functions below.
    static ReportPrinter printer;
    return printer;
}

} // namespace

ReportPrinter setReportPrinter(ReportPrinter printer)
{
    ReportPrinter before = std::move(installed());
    installed() = std::move(printer);
    return before;
}

bool printReport(const PageModel &model, const PrintJob &job, std::string *error)
{
    // With no printer installed, the pages go to the runtime's printPages.
    return installed() ? installed()(model, job, error) : printPages(model, job, error);
}

} // namespace tevo
