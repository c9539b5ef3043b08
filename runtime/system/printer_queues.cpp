// The printer-queue service: its rules (status bits, order, device line)
// and the CUPS implementation, which opens one connection per request and
// closes it before answering, so no state outlives a call.
#include "runtime/system/printer_queues.h"

#include <cups/cups.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "runtime/system/trace.h"

namespace tevo {

// Turns the print spooler's answers into the runtime's own printer and job records. Callers fetch
// the current service with printerQueues; CupsQueues then connects, asks libcups, copies what it
// needs out of the C arrays and frees them. Job states leave through jobStatusBits and
// destinations through remoteFirst. The service pointer is the shared state: serviceMutex is held
// while it is fetched or swapped, not while the spooler is asked.
int jobStatusBits(int ippJobState)
{
    // Held and stopped both become Paused, so the bits cannot be turned back into an IPP state.
    static constexpr std::array<std::pair<int, int>, 7> kBits{{
        {IPP_JSTATE_PENDING, jobstatus::Spooling},
        {IPP_JSTATE_HELD, jobstatus::Paused},
        {IPP_JSTATE_PROCESSING, jobstatus::Printing},
        {IPP_JSTATE_STOPPED, jobstatus::Paused},
        {IPP_JSTATE_CANCELED, jobstatus::Deleted},
        {IPP_JSTATE_ABORTED, jobstatus::Error},
        {IPP_JSTATE_COMPLETED, jobstatus::Printed},
    }};
    for (const auto &[state, bits] : kBits)
        if (state == ippJobState)
            return bits;
    return 0;
}

std::vector<PrinterDestination> remoteFirst(std::vector<PrinterDestination> destinations)
{
    // The stable form keeps the given order inside both groups: local A, remote B, local C, remote
    // D becomes B, D, A, C.
    std::stable_partition(destinations.begin(), destinations.end(),
                          [](const PrinterDestination &d) { return d.remote; });
    return destinations;
}

// The answer for a service that does not override this; jobStatusById then finds no job and gives
// 0.
std::vector<PrinterJob> PrinterQueues::jobs(std::string_view, bool) { return {}; }

std::string PrinterQueues::defaultPrinter() { return {}; }

int PrinterQueues::jobStatusById(std::string_view printer, int id)
{
    // Goes through the virtual jobs() and asks for every user's jobs, so an id is found whoever
    // sent it. Each call fetches the whole list again.
    for (const PrinterJob &j : jobs(printer, false))
        if (j.id == id)
            return j.status;
    return 0;
}

std::string deviceLine(const PrinterDestination &d) { return d.name + "," + d.makeAndModel + "," + d.deviceUri; }

namespace {

// Holds only the server's name, which no method changes; each request makes its own connection and
// drops it on return.
class CupsQueues : public PrinterQueues {
public:
    explicit CupsQueues(std::string server) : server_(std::move(server)) {}

    std::vector<PrinterDestination> destinations() override
    {
        Connection c = connect("list the printers");
        if (!c)
            return {};
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(c.get(), &dests);
        // A count of 0 is ambiguous: the spooler may have no printers or the request may have
        // failed. Only an error code above the successful ones is traced.
        if (n == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            traceLine("printers: the print spooler at " + where() + " gave no list: " + cupsLastErrorString());
        std::vector<PrinterDestination> out;
        for (int i = 0; i < n; ++i) {
            const cups_dest_t &d = dests[i];
            if (d.instance)
                continue;   // a saved set of options, not a printer of its own
            // cupsGetOption gives null for an option that is not set, and a std::string must not
            // be built from null.
            const auto option = [&d](const char *name) {
                const char *v = cupsGetOption(name, d.num_options, d.options);
                return std::string(v ? v : "");
            };
            // The type arrives as decimal text holding a bit mask. A missing option parses as 0,
            // so the destination counts as local.
            const long type = std::strtol(option("printer-type").c_str(), nullptr, 10);
            out.push_back({.name = d.name,
                           .makeAndModel = option("printer-make-and-model"),
                           .deviceUri = option("device-uri"),
                           .remote = (type & CUPS_PRINTER_REMOTE) != 0});
        }
        // The records hold their own copies of the texts, so the array can go before they are
        // returned.
        cupsFreeDests(n, dests);
        return remoteFirst(std::move(out));
    }

    int activeJobs(std::string_view printer) override
    {
        const auto jobs = active(printer);
        // An unreachable spooler and an idle printer both give 0 here; only the trace line tells
        // them apart.
        return jobs ? int(jobs->size()) : 0;
    }

    int jobStatus(std::string_view printer, int position) override
    {
        const auto jobs = active(printer);
        // The list is fetched anew, so the position counts in the queue as it is now. With 3 jobs,
        // positions 1 to 3 read entries 0 to 2, while 0 and 4 give 0.
        if (!jobs || position < 1 || position > int(jobs->size()))
            return 0;
        return jobStatusBits((*jobs)[std::size_t(position - 1)]);
    }

    std::vector<PrinterJob> jobs(std::string_view printer, bool mine) override
    {
        // A string_view need not end in a zero byte, which the C calls require, so the name is
        // copied, at most 300 characters of it.
        const std::string name(printer.substr(0, 300));
        Connection c = connect(("read the jobs at " + name).c_str());
        if (!c)
            return {};
        cups_job_t *found = nullptr;
        const int n = cupsGetJobs2(c.get(), &found, name.c_str(), mine ? 1 : 0, CUPS_WHICHJOBS_ALL);
        // Unlike the destination count, a failure here is negative, so 0 really means no jobs.
        if (n < 0) {
            traceLine("printers: the jobs at \"" + name + "\" cannot be read: " + cupsLastErrorString());
            return {};
        }
        std::vector<PrinterJob> out;
        for (int i = 0; i < n; ++i)
            out.push_back({.id = found[i].id,
                           .status = jobStatusBits(found[i].state),
                           .user = found[i].user ? found[i].user : "",
                           .title = found[i].title ? found[i].title : ""});
        cupsFreeJobs(n, found);
        // Sorted by id to keep the promised order; active() in contrast leaves the spooler's order
        // alone, because positions count in it.
        std::sort(out.begin(), out.end(), [](const PrinterJob &a, const PrinterJob &b) { return a.id < b.id; });
        return out;
    }

    std::string defaultPrinter() override
    {
        Connection c = connect("find the default printer");
        if (!c)
            return {};
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(c.get(), &dests);
        // A null name asks for the default entry. The result points into dests, so its name is
        // copied before the array is freed.
        const cups_dest_t *d = cupsGetDest(nullptr, nullptr, n, dests);
        std::string name = d ? d->name : "";
        cupsFreeDests(n, dests);
        return name;
    }

private:
    struct Close {
        // unique_ptr does not call this for a null handle, so a failed connect closes nothing.
        void operator()(http_t *h) const { httpClose(h); }
    };
    using Connection = std::unique_ptr<http_t, Close>;

    std::string where() const { return server_.empty() ? std::string(cupsServer()) : server_; }

    Connection connect(const char *doing) const
    {
        std::string host = where();
        int port = ippPort();
        // "host:port"; a socket path ("/run/cups/cups.sock") has no port.
        if (const auto colon = host.rfind(':'); host[0] != '/' && colon != std::string::npos) {
            // The port is read before resize cuts it off: "spool:8631" gives port 8631 and host
            // "spool".
            port = std::atoi(host.c_str() + colon + 1);
            host.resize(colon);
        }
        // Cleared so that an old error is not reported as the reason; when errno is still 0
        // afterwards, the text comes from libcups.
        errno = 0;
        // A blocking connection with a limit of 5000 milliseconds and no cancel flag.
        http_t *h = httpConnect2(host.c_str(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
        if (!h)
            traceLine(std::string("printers: cannot ") + doing + ": the print spooler at " + where()
                      + " cannot be reached: " + (errno ? std::strerror(errno) : cupsLastErrorString()));
        return Connection(h);
    }

    // The states of the printer's unfinished jobs in the spooler's order;
    // none when the spooler or the printer cannot be asked.
    std::optional<std::vector<int>> active(std::string_view printer) const
    {
        const std::string name(printer.substr(0, 300));
        Connection c = connect(("count the jobs at " + name).c_str());
        if (!c)
            return std::nullopt;
        // Looked up only to learn whether the printer exists, so that an unknown name gets its own
        // trace line and is not taken for an empty queue.
        cups_dest_t *known = cupsGetNamedDest(c.get(), name.c_str(), nullptr);
        const bool exists = known != nullptr;
        cupsFreeDests(exists ? 1 : 0, known);
        if (!exists) {
            traceLine("printers: the print spooler at " + where() + " knows no printer \"" + name + "\"");
            return std::nullopt;
        }
        cups_job_t *jobs = nullptr;
        const int n = cupsGetJobs2(c.get(), &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
        if (n < 0) {
            traceLine("printers: the jobs at \"" + name + "\" cannot be read: " + cupsLastErrorString());
            return std::nullopt;
        }
        std::vector<int> states;
        for (int i = 0; i < n; ++i)
            states.push_back(jobs[i].state);
        cupsFreeJobs(n, jobs);
        return states;
    }

    std::string server_;
};

std::mutex serviceMutex;
// The default service is built on first use. Callers hold serviceMutex, because the reference
// leads straight to the shared pointer.
std::shared_ptr<PrinterQueues> &current()
{
    static std::shared_ptr<PrinterQueues> service = cupsPrinterQueues();
    return service;
}

} // namespace

std::shared_ptr<PrinterQueues> cupsPrinterQueues(std::string server)
{
    return std::make_shared<CupsQueues>(std::move(server));
}

std::shared_ptr<PrinterQueues> printerQueues()
{
    // The caller gets its own shared_ptr, so a service swapped out meanwhile lives until its last
    // user lets go.
    std::lock_guard lock(serviceMutex);
    return current();
}

std::shared_ptr<PrinterQueues> installPrinterQueues(std::shared_ptr<PrinterQueues> service)
{
    std::lock_guard lock(serviceMutex);
    // The old service is handed back, so a caller can install it again later.
    return std::exchange(current(), service ? std::move(service) : cupsPrinterQueues());
}

} // namespace tevo
