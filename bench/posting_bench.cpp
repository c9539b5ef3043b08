// Posting throughput on a data set of its own: invoices of three detail
// lines posted with the ledger at once (vendor, job, six ledger lines and
// their balances each), and the AP-GL interface built and posted for many
// documents, and an office of workstations (processes of their own, each
// with its own folder and sessions) posting for the same vendors at once
// on a server. Run by hand: build-test/bin/bench_posting_bench.
#include <benchmark/benchmark.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "bench/bench_backend.h"
#include "bench/bench_books.h"
#include "dictionary/dictionary.h"
#include "framework/filemanager_driver.h"
#include "payables/interface_build.h"
#include "payables/interface_posting.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_record.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {
namespace {

// Nothing checks the parse result before it is dereferenced, so pass only well-formed decimal
// literals.
Decimal dec(const char *t) { return *Decimal::parse(t); }

// A non-empty skip means the books were not made: ds is null and docs is empty, so a benchmark
// tests skip before it touches either.
struct Books {
    std::string folder, database, skip;
    std::unique_ptr<DataSet> ds;
    std::vector<TransRecord> docs;

    // `backend`: see bench_backend.h.
    explicit Books(int documents, int linesEach, long backend = 0)
    {
        char tmpl[] = "/tmp/tevo-bench-posting-XXXXXX";
        folder = mkdtemp(tmpl);
        skip = bench::prepareBackendFolder(folder, backend, database);
        if (!skip.empty())
            return;
        ds = std::make_unique<DataSet>(folder);
        useDataSet(ds.get());
        postingServices().sysIds = drawFromCounters;   // no dictionary managers here
        // One transaction spans the seeding and every document, up to the commit below.
        logout(*ds, 5);
        bench::seedBenchBooks(*ds);
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl), lines(*ds, dictionaryFile(FileId::TransDtl).decl);
        trans.open();
        lines.open();
        for (int i = 1; i <= documents; ++i) {
            TransRecord t = bench::benchInvoice(i);
            t.DETAILEDPOSTING = linesEach > 0 ? 1 : 0;
            // Periods stay within 1 to 12: document 11 gets 12, document 12 gets 1.
            t.PERIOD = std::uint8_t(1 + i % 12);
            std::memcpy(trans.record(), &t, sizeof t);
            trans.add();
            for (int l = 0; l < linesEach; ++l) {
                TransDtlRecord d;
                d.ACCOUNTNUMBER = 5000 + 10 * l;
                d.DESCRIPTION = "Line";
                d.AMOUNT = dec("30");
                d.INVOICESYSID = i;
                // Unique only up to ten lines a document: document 1 has 10, 11, 12 and document 2
                // starts at 20, so an eleventh line would take the next document's first number.
                d.SYSID = i * 10 + l;
                std::memcpy(lines.record(), &d, sizeof d);
                lines.add();
            }
            docs.push_back(t);
        }
        commit(*ds);
    }
    ~Books()
    {
        // Sessions and files go before the data set they use, then the database, then the folder.
        // BM_PostInvoicesOffice has by then done the first four steps itself, so they must bear
        // running twice.
        postingFiles().release();
        useDataSet(nullptr);
        closeThreadConnections();
        ds.reset();
        bench::dropBackendDatabase(database);
        std::filesystem::remove_all(folder);
    }
};

void BM_PostInvoicesAtOnce(benchmark::State &state)
{
    const int documents = int(state.range(0));
    Books books(documents, 3, state.range(1));   // one iteration: the books are made once
    if (!books.skip.empty()) {
        state.SkipWithError(books.skip.c_str());
        return;
    }
    state.SetLabel(bench::backendName(state.range(1)));
    // Read after the books are made, so the difference below leaves out the round trips of the
    // set-up.
    const std::uint64_t trips = pg::Connection::roundTrips();
    for (auto _ : state) {
        for (const TransRecord &t : books.docs) {
            *PostingRecord = t;
            InsertPurchaseInvoice();
        }
    }
    // The rate divides by wall-clock time because of UseRealTime; the plain document count is the
    // right numerator only while there is one iteration.
    state.counters["documents/s"] = benchmark::Counter(double(documents), benchmark::Counter::kIsRate);
    state.counters["round_trips/doc"] = double(pg::Connection::roundTrips() - trips) / documents;
}
BENCHMARK(BM_PostInvoicesAtOnce)->ArgsProduct({{1000, 10000}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The whole office's documents a second with 1, 2 and 4 workstations
// posting the same books' documents between them on the server; each is a
// process of its own started after the fixture let go of its sessions.
void BM_PostInvoicesOffice(benchmark::State &state)
{
    const int workstations = int(state.range(0)), documents = 2000;
    Books books(documents, 3, 1);
    if (!books.skip.empty()) {
        state.SkipWithError(books.skip.c_str());
        return;
    }
    std::stringstream ini;
    // Kept in memory so that each workstation can write the same settings into its own folder.
    ini << std::ifstream(books.folder + "/tevodata.ini").rdbuf();
    // All sessions must be closed before fork: a child inherits open sockets, and two processes
    // talking over one connection would garble it.
    postingFiles().release();
    useDataSet(nullptr);
    closeThreadConnections();
    books.ds.reset();
    // Shared memory, so that the parent sees what the children write. It has four slots, one a
    // workstation, so a larger Arg needs a larger mapping here and in munmap.
    auto *trips = static_cast<std::uint64_t *>(
        mmap(nullptr, sizeof(std::uint64_t) * 4, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    bool failed = false;
    for (auto _ : state) {
        std::vector<pid_t> kids;
        for (int w = 0; w < workstations; ++w) {
            const pid_t pid = fork();
            // The parent notes the child and forks the next; only a child goes past this block.
            if (pid != 0) {
                kids.push_back(pid);
                continue;
            }
            const std::string folder = books.folder + "/ws" + std::to_string(w);
            std::filesystem::create_directory(folder);
            std::ofstream(folder + "/tevodata.ini") << ini.str();
            // The inner block destroys the child's DataSet before _exit, which would run no
            // destructors.
            int code = 0;
            {
                DataSet ds(folder);
                useDataSet(&ds);
                postingServices().sysIds = drawFromCounters;
                const std::uint64_t before = pg::Connection::roundTrips();
                // Deals the documents out without overlap: of two workstations, the first takes
                // indexes 0, 2, 4 and the second 1, 3, 5, which is 1000 each of the 2000.
                for (std::size_t i = std::size_t(w); i < books.docs.size(); i += std::size_t(workstations)) {
                    *PostingRecord = books.docs[i];
                    if (InsertPurchaseInvoice() != PostingOutcome::Complete)
                        code = 1;
                }
                // The child's counter starts from the parent's value copied at fork, hence the
                // subtraction.
                trips[w] = pg::Connection::roundTrips() - before;
                postingFiles().release();
                useDataSet(nullptr);
                closeThreadConnections();
            }
            // The child must end here: going on, it would fork workstations of its own and reach
            // the Books destructor, which removes the database and folder the others still use.
            // _exit also skips the exit handlers inherited from the parent.
            _exit(code);
        }
        // The iteration lasts until the slowest workstation is done. A child killed by a signal
        // counts as failed, like one with a non-zero exit code.
        for (pid_t pid : kids) {
            int status = 0;
            waitpid(pid, &status, 0);
            failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        }
    }
    std::uint64_t all = 0;
    for (int w = 0; w < workstations; ++w)
        all += trips[w];
    munmap(trips, sizeof(std::uint64_t) * 4);
    if (failed)
        state.SkipWithError("a workstation failed to post");
    state.SetLabel(std::to_string(workstations) + " workstations");
    state.counters["documents/s"] = benchmark::Counter(double(documents), benchmark::Counter::kIsRate);
    state.counters["round_trips/doc"] = double(all) / documents;
}
BENCHMARK(BM_PostInvoicesOffice)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_BuildAndPostInterface(benchmark::State &state)
{
    const int documents = int(state.range(0));
    double build = 0, post = 0;
    // With no detail lines, DETAILEDPOSTING is 0 on every document and the TransDtl file gets no
    // rows from the fixture.
    Books books(documents, 0);
    SDT->GLLEDGERIMMEDIATE = 0;
    AllPeriods = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        BuildAPGLInterfaceRows();
        const auto t1 = std::chrono::steady_clock::now();
        PostAPGLInterfaceRows();
        const auto t2 = std::chrono::steady_clock::now();
        // Assigned, not summed, so the two counters hold the whole time only with a single
        // iteration.
        build = std::chrono::duration<double>(t1 - t0).count();
        post = std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["build s"] = build;
    state.counters["post s"] = post;
}
BENCHMARK(BM_BuildAndPostInterface)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
} // namespace tevo
