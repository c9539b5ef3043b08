// HtmlEditorClass's printing: the document goes to a printer of the
// printer list, or to the current printer, and in mode 0 the call waits
// for the job the print made.
//
// The printer is named to the control ("PrinterName"); the user's default
// printer is never changed, so no other program of the user prints
// elsewhere meanwhile and nothing is left to put back.
//
// Invariants: the wait follows one job, the newest of this user at the
// printer with an id above every id the printer listed before the print
// (ids rise with each job), until the spooler reports it completed,
// cancelled or aborted (or no longer lists it), or TimeOutPrint seconds
// pass; other programs' jobs at that printer cannot end or prolong it.
#include "windowaddons/htmleditor/html_editor_class.h"

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/system/printer_queues.h"
#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/system_props.h"

namespace tevo {

namespace {

constexpr int kCurrentPrinter = 0x7B28;     // system property: the current printer
constexpr std::size_t kPrinterLength = 300;
constexpr long kPollHundredths = 10;        // how often the spooler is asked

int highestJobId(PrinterQueues &queues, std::string_view printer)
{
    int highest = 0;
    for (const PrinterJob &j : queues.jobs(printer, false))
        highest = std::max(highest, j.id);
    return highest;
}

// The newest job of this user at the printer with an id above `above`.
const PrinterJob *newestOwnJob(const std::vector<PrinterJob> &mine, int above)
{
    const PrinterJob *newest = nullptr;
    for (const PrinterJob &j : mine)
        if (j.id > above && (!newest || j.id > newest->id))
            newest = &j;
    return newest;
}

bool jobEnded(int status)
{
    return (status & (jobstatus::Printed | jobstatus::Deleted | jobstatus::Error)) != 0;
}

} // namespace

void HtmlEditorClass::PrintDocument(std::uint8_t mode, std::string_view printer)
{
    const std::string current = systemProp(kCurrentPrinter).text().substr(0, kPrinterLength);
    std::string used = current;
    const std::string wanted(CLIP(printer));
    if (!wanted.empty() && wanted != current) {
        BuildPrinterQueue();
        for (std::size_t i = 1; i <= PrinterQ.records(); ++i)
            if (static_cast<const PelmorPrinter *>(PrinterQ.entry(i))->Name.str() == wanted) {
                used = wanted;
                break;
            }
    }
    SetProperty("PrinterName", used);

    const bool wait = mode == 0;
    const auto queues = printerQueues();
    const int before = wait ? highestJobId(*queues, used) : 0;
    command(mode == 1 ? "Print_document(0)" : "Print_document(1)");
    if (!wait)
        return;

    const Date startDate = TODAY();
    const Time startClock = CLOCK();
    int job = 0;
    while (!pelmorWaitIsOver(startDate, startClock, std::int32_t(TimeOutPrint) * 100, TODAY(), CLOCK())) {
        const std::vector<PrinterJob> mine = queues->jobs(used, true);
        if (!job) {
            if (const PrinterJob *made = newestOwnJob(mine, before))
                job = made->id;
        }
        if (job) {
            const auto it = std::find_if(mine.begin(), mine.end(), [job](const PrinterJob &j) { return j.id == job; });
            if (it == mine.end() || jobEnded(it->status))
                return;
        }
        sleepFor(kPollHundredths);
    }
}

} // namespace tevo
