// The system's printers (through Qt's print support, CUPS on this system)
// and printing a page model on one of them.
//
// Printing draws with the same routine as the PDF file and the preview
// (renderPage). The printer is the one named, or the default printer when
// none is named; a printer that does not exist, no default printer, or a
// page that is not in the model is refused before anything is sent.
//
// Every print of the program goes through printPages, so one sender put in
// place of the system's printers (setPrintSender: a test's recorder, a
// script's spooler) catches them all, from the preview and from direct
// printing alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/reports/page.h"

namespace tevo {

struct PrinterEntry {
    std::string name;
    std::string description;
    std::string location;
    std::string makeAndModel;
    bool isDefault = false;
};

std::vector<PrinterEntry> printerList();
// "" when the system has no default printer.
std::string defaultPrinterName();

struct PrintJob {
    std::string printer;             // "" = the default printer
    std::vector<int> pages;          // page numbers from 1; empty = every page
    std::string documentName;        // the name the print queue shows
    int copies = 1;
};

// Sends the pages; false with `error` set when nothing could be printed.
bool printPages(const PageModel &model, const PrintJob &job, std::string *error = nullptr);

// What printPages sends through: the job as given (pages empty = every
// page), answering as printPages does.
using PrintSender = std::function<bool(const PageModel &model, const PrintJob &job, std::string *error)>;
// Puts `sender` in place of the system's printers (an empty one puts them
// back); answers the one it replaces.
PrintSender setPrintSender(PrintSender sender);

} // namespace tevo
