// Printer list and printing page models with QPrinter.
#include "runtime/qt/qt_print.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "runtime/qt/qt_report_render.h"

namespace tevo {

namespace {

std::string latin1(const QString &s)
{
    return s.toLatin1().toStdString();
}

// Sets the reason when the caller wants one and answers false, so a failing check is a single
// return statement.
bool fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return false;
}

PrintSender &installedSender()
{
    static PrintSender sender;
    return sender;
}

} // namespace

// Hands back the sender that was in place, so a caller can restore it later. An empty sender
// brings back the real printers.
PrintSender setPrintSender(PrintSender sender)
{
    PrintSender before = std::move(installedSender());
    installedSender() = std::move(sender);
    return before;
}

std::vector<PrinterEntry> printerList()
{
    std::vector<PrinterEntry> out;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        out.push_back(PrinterEntry{latin1(info.printerName()), latin1(info.description()),
                                   latin1(info.location()), latin1(info.makeAndModel()),
                                   info.isDefault()});
    return out;
}

std::string defaultPrinterName()
{
    return latin1(QPrinterInfo::defaultPrinterName());
}

bool printPages(const PageModel &model, const PrintJob &job, std::string *error)
{
    if (model.pages.empty())
        return fail(error, "There is no page to print.");
    // An empty list stands for the whole report; page numbers count from 1.
    std::vector<int> pages = job.pages;
    if (pages.empty())
        for (int p = 1; p <= model.count(); ++p)
            pages.push_back(p);
    // Every number is checked before anything is sent, so a list with one wrong page prints
    // nothing at all.
    for (int p : pages)
        if (p < 1 || p > model.count())
            return fail(error, "The report has no page " + std::to_string(p) + ".");
    // An installed sender gets the job as given, its page list possibly empty, and no printer is
    // looked up.
    if (const PrintSender &sender = installedSender())
        return sender(model, job, error);

    const std::string name = job.printer.empty() ? defaultPrinterName() : job.printer;
    if (name.empty())
        return fail(error, "There is no default printer.");
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromLatin1(name.c_str()));
    if (info.isNull())
        return fail(error, "The printer " + name + " is not available.");

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(qtPageLayout(model));
    printer.setDocName(QString::fromLatin1(job.documentName.c_str()));
    // A copy count of zero or less prints one copy.
    printer.setCopyCount(std::max(1, job.copies));
    QPainter painter;
    if (!painter.begin(&printer))
        return fail(error, "Cannot print on " + name + ".");
    bool first = true;
    for (int p : pages) {
        // begin has already opened the first sheet, so newPage is called only between pages: for
        // pages 2 and 5, once.
        if (!first && !printer.newPage()) {
            painter.end();
            return fail(error, "Printing on " + name + " stopped.");
        }
        first = false;
        renderPage(painter, model.pages[std::size_t(p - 1)], printer.resolution(),
                   printer.resolution());
    }
    // The last output is finished in end, so an error may show only here. The state is checked as
    // well before the job counts as printed.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return fail(error, "Printing on " + name + " failed.");
    return true;
}

} // namespace tevo
