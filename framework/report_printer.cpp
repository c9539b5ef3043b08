// The report printer in use.
#include "framework/report_printer.h"

#include "runtime/qt/qt_print.h"

namespace tevo {

namespace {

ReportPrinter &installed()
{
    static ReportPrinter printer;
    return printer;
}

bool defaultPrinter(const PageModel &model, const std::vector<int> &pages, const std::string &document,
                    std::string *error)
{
    return printPages(model, PrintJob{"", pages, document, 1}, error);
}

} // namespace

ReportPrinter setReportPrinter(ReportPrinter printer)
{
    ReportPrinter before = std::move(installed());
    installed() = std::move(printer);
    return before;
}

bool printReport(const PageModel &model, const std::vector<int> &pages, const std::string &document,
                 std::string *error)
{
    return installed() ? installed()(model, pages, document, error) : defaultPrinter(model, pages, document, error);
}

} // namespace tevo
