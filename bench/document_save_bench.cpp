// The purchase form's save step over a large data set: a new invoice of
// three detail lines saved as the form saves it (lines, document, posting
// with the ledger at once, one durable commit; the form's files open
// throughout, as the form holds them), one after another, over
// books already holding 100,000 documents with their lines and ledger
// lines. Prints documents per second, the median and 99th-percentile
// milliseconds per save, the documents before and after, the commits made
// and the size of the data set; then the processor time a save took, and
// what one flush of a save's log costs on this machine at the time (the
// wait every durable commit pays, which a virtual disk moves with its
// host). Run by hand:
// tevobench --benchmark_filter=BM_SaveDocument
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "bench/checkpointed_set.h"
#include "bench/flush_probe.h"
#include "dictionary/dictionary.h"
#include "dictionary/managers.h"
#include "dictionary/tevobase.h"
#include "framework/requests.h"
#include "payables/document_save.h"
#include "payables/posting_files.h"
#include "payables/tevopays.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {
namespace {

Decimal money(const char *t) { return *Decimal::parse(t); }

constexpr std::int32_t kExpenseAccounts[] = {5000, 5010, 5020};

// A data set of `documents` posted invoices of three lines each, written
// straight into the files in one frame, with the dictionary loaded over it.
// The build's write-ahead log is moved into the database, as the list and
// report benchmarks do with theirs: an office's log is kept short by the
// automatic checkpoint, where the build's one frame left some 94 MB of it.
struct SaveBooks : bench::LoadedBooks {
    std::int32_t nextDocument = 0, nextLine = 0;

    explicit SaveBooks(int documents) : LoadedBooks("save")
    {
        logout(*ds, 5);
        bench::seedBenchBooks(*ds, 10 * documents);
        seed(documents);
        commit(*ds);
        bench::checkpointOrStop(*ds);
    }

    // The invoice `i` with its three lines, as the form hands it over.
    TransRecord invoice(std::int32_t i, std::vector<StagedLine> &lines)
    {
        TransRecord t = bench::benchInvoice(i);
        t.TAXDATE = t.DATE;
        t.BALANCE = money("115");
        t.PERIOD = 4;
        lines.clear();
        for (std::int32_t account : kExpenseAccounts) {
            StagedLine l;
            l.line.ACCOUNTNUMBER = account;
            l.line.DESCRIPTION = "Line";
            l.line.AMOUNT = money("30");
            l.line.SYSID = ++nextLine;
            lines.push_back(l);
        }
        return t;
    }

    // Documents, lines and ledger lines written straight into the files.
    void seed(int documents)
    {
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl), details(*ds, dictionaryFile(FileId::TransDtl).decl),
            ledger(*ds, dictionaryFile(FileId::NOMTRAN).decl);
        trans.open();
        details.open();
        ledger.open();
        std::vector<StagedLine> lines;
        for (nextDocument = 1; nextDocument <= documents; ++nextDocument) {
            const TransRecord t = invoice(nextDocument, lines);
            std::memcpy(trans.record(), static_cast<const void *>(&t), sizeof t);
            trans.add();
            for (StagedLine &l : lines) {
                l.line.INVOICESYSID = t.SYSID;
                l.line.INVOICENUMBER = t.INVOICENUMBER;
                l.line.DRCR = "C";
                std::memcpy(details.record(), static_cast<const void *>(&l.line), sizeof l.line);
                details.add();
                NOMTRANRecord g;
                g.SYSID = l.line.SYSID;
                g.TRANSYSID = t.SYSID;
                g.ACCOUNTNUMBER = l.line.ACCOUNTNUMBER;
                g.PERIODNUMBER = 4;
                g.YEAR = 2026;
                g.AMOUNT = l.line.AMOUNT.value();
                std::memcpy(ledger.record(), static_cast<const void *>(&g), sizeof g);
                ledger.add();
            }
        }
    }

    std::int64_t documentsStored()
    {
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl);
        trans.open();
        std::int64_t n = 0;
        trans.records(n);
        return n;
    }

    double megabytes() const
    {
        std::uintmax_t bytes = 0;
        for (const char *f : {"/tevo.db", "/tevo.db-wal"})
            if (std::error_code e; std::filesystem::exists(folder + f, e))
                bytes += std::filesystem::file_size(folder + f, e);
        return double(bytes) / (1024.0 * 1024.0);
    }
};

void BM_SaveDocument(benchmark::State &state)
{
    SaveBooks books(int(state.range(0)));
    const std::int64_t before = books.documentsStored();
    // Open while the form is open, as its relation opens them (Trans, its
    // lines, vendors, jobs, accounts and the rest): the save step's and the
    // posting's own opens of these files are then counts on them. Opening
    // makes the files the books lack, before the commits are counted.
    if (relateOf(FileId::Trans)->Open() != Level::Benign) {
        state.SkipWithError("the form's files did not open");
        return;
    }
    long commits = 0;
    countCommits(*books.ds, &commits);
    std::vector<double> ms;
    long notSaved = 0;
    std::vector<StagedLine> staged;
    rusage cpu0{}, cpu1{};
    getrusage(RUSAGE_THREAD, &cpu0);
    for (auto _ : state) {
        *TRN = books.invoice(books.nextDocument++, staged);
        DocumentLines lines;
        for (const StagedLine &l : staged)
            lines.add(l);
        const auto t0 = std::chrono::steady_clock::now();
        const SaveResult r =
            saveDocument({Request::Insert, nullptr, &lines, [] { return writeTransRow(Request::Insert); }, {}});
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        notSaved += r == SaveResult::Saved ? 0 : 1;
    }
    getrusage(RUSAGE_THREAD, &cpu1);
    countCommits(*books.ds, nullptr);
    relateOf(FileId::Trans)->Close();
    const auto seconds = [](const timeval &a, const timeval &b) {
        return double(b.tv_sec - a.tv_sec) + double(b.tv_usec - a.tv_usec) / 1e6;
    };
    // A save writes some seventy 1 KiB pages to the log.
    const double flushMs = bench::medianFlushMs(books.folder, 70 * 1048, 300);
    std::sort(ms.begin(), ms.end());
    double total = 0;
    for (double m : ms)
        total += m;
    const double median = ms[ms.size() / 2], p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    const std::int64_t after = books.documentsStored();
    state.counters["documents/s"] = double(ms.size()) / (total / 1000.0);
    state.counters["median ms"] = median;
    state.counters["p99 ms"] = p99;
    state.counters["commits"] = double(commits);
    state.counters["not saved"] = double(notSaved);
    if (flushMs >= 0)
        state.counters["flush ms"] = flushMs;
    std::printf("save step: %zu saves, %.0f documents/s, median %.3f ms, p99 %.3f ms; documents %lld before, %lld "
                "after; %ld commits; data set %.1f MiB\n",
                ms.size(), double(ms.size()) / (total / 1000.0), median, p99, static_cast<long long>(before),
                static_cast<long long>(after), commits, books.megabytes());
    char flush[64] = "not measured (its scratch file could not be written)";
    if (flushMs >= 0)
        std::snprintf(flush, sizeof flush, "median %.3f ms", flushMs);
    std::printf("processor time a save: user %.3f ms, system %.3f ms; a flush of a save's log on this machine now: "
                "%s\n",
                1000.0 * seconds(cpu0.ru_utime, cpu1.ru_utime) / double(ms.size()),
                1000.0 * seconds(cpu0.ru_stime, cpu1.ru_stime) / double(ms.size()), flush);
}
BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(100000)->Iterations(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tevo
