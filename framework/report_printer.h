// Where finished report pages go to be printed: the system's default
// printer through the runtime's printing, or a printer a test or a script
// puts in its place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/qt/qt_print.h"
#include "runtime/report_page.h"

namespace tevo {

// Prints the job's pages (numbers from 1; empty = every page) of the model
// on its printer ("" = the default one); false with `error` set when
// nothing was printed.
using ReportPrinter = std::function<bool(const PageModel &model, const PrintJob &job, std::string *error)>;

// Sets the printer (an empty one puts back the default printer); answers
// the one set before.
ReportPrinter setReportPrinter(ReportPrinter printer);
bool printReport(const PageModel &model, const PrintJob &job, std::string *error);

} // namespace tevo
