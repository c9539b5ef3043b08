// The printers the user can reach and the jobs waiting at them, through a
// service the program may replace (the system's print spooler by default).
//
// One service is current for the whole process, fetched and swapped under
// a mutex like the clipboard's. Every answer is taken fresh from the
// spooler; nothing is cached. A spooler that cannot be reached, or a
// printer it does not know, answers an empty list or 0, and the reason is
// written as one trace line (runtime/system/trace.h): never silently.
//
// Job status bits (jobStatusBits): pending 0x0008, processing 0x0010,
// completed 0x0080, held or stopped 0x0001, aborted 0x0002, cancelled
// 0x0100; a state the table does not know gives 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

struct PrinterDestination {
    std::string name{};
    std::string makeAndModel{}; // "" when the spooler gives none
    std::string deviceUri{};    // "" for a destination shared by another machine
    bool remote = false;        // shared by another machine rather than set up here
    friend bool operator==(const PrinterDestination &, const PrinterDestination &) = default;
};

// One job the spooler keeps for a printer, finished or not.
struct PrinterJob {
    int id = 0;                 // the spooler's job id, rising with each job
    int status = 0;             // jobstatus bits
    std::string user{};         // who sent it
    std::string title{};
    friend bool operator==(const PrinterJob &, const PrinterJob &) = default;
};

namespace jobstatus {
constexpr int Paused = 0x0001;      // held, or the printer stopped
constexpr int Error = 0x0002;       // aborted
constexpr int Spooling = 0x0008;    // pending
constexpr int Printing = 0x0010;    // processing
constexpr int Printed = 0x0080;     // completed
constexpr int Deleted = 0x0100;     // cancelled
} // namespace jobstatus

// The status bits of an IPP job state (3 pending ... 9 completed).
int jobStatusBits(int ippJobState);

// Remote destinations first, then local ones, each group in the order given.
std::vector<PrinterDestination> remoteFirst(std::vector<PrinterDestination> destinations);

// "name,make and model,device URI": a printer's device line.
std::string deviceLine(const PrinterDestination &d);

class PrinterQueues {
public:
    virtual ~PrinterQueues() = default;
    // Remote destinations first, then local ones.
    virtual std::vector<PrinterDestination> destinations() = 0;
    // Jobs not yet finished (pending, held, processing, stopped) at a printer.
    virtual int activeJobs(std::string_view printer) = 0;
    // The status bits of the job at `position` (1 = the first) of the
    // printer's list of unfinished jobs; 0 outside 1 to activeJobs.
    virtual int jobStatus(std::string_view printer, int position) = 0;
    // Every job the spooler keeps for the printer, finished ones too, by id
    // from the lowest; `mine`: only this user's. Empty when it cannot be
    // asked (a service that keeps no jobs answers none).
    virtual std::vector<PrinterJob> jobs(std::string_view printer, bool mine);
    // The status bits of the printer's job with that id; 0 when there is none.
    int jobStatusById(std::string_view printer, int id);
    // The spooler's default printer; "" when it names none or cannot be asked.
    virtual std::string defaultPrinter();
};

// The CUPS scheduler at `server` ("host:port" or a socket path; "" = the
// one the environment and client.conf name).
std::shared_ptr<PrinterQueues> cupsPrinterQueues(std::string server = {});

std::shared_ptr<PrinterQueues> printerQueues();
// Answers the service it replaced; nullptr puts the system's back.
std::shared_ptr<PrinterQueues> installPrinterQueues(std::shared_ptr<PrinterQueues> service);

} // namespace tevo
