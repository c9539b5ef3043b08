// The allocation of payments over large books. BM_AutomaticAllocation: one
// payment of vendor V0 completed as the payment form completes it (stored,
// allocated automatically across the vendor's 10,000 open invoices, read
// again and posted, one commit), on fresh books each time. BM_PostCheques:
// the posting of 1,000 printed cheques, each settling its payment against
// its vendor's oldest open invoice, in one frame. BM_ManualAllocationOpens:
// the manual allocation window opening for a payment of V0 (its 10,000 open
// invoices read, their discounts found, listed), the window model only, no
// view. BM_PaymentCompletion: the same payment through the payment form's
// completion step (savePayment: stale check, Trans row, bank move, automatic
// allocation, posting), OK to committed frame. Each prints the milliseconds
// of its timed part. Run by hand:
// tevobench --benchmark_filter='BM_AutomaticAllocation|BM_PostCheques|BM_ManualAllocationOpens|BM_PaymentCompletion'
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "dictionary/dictionary.h"
#include "framework/errorclass.h"
#include "framework/iniclass.h"
#include "framework/requests.h"
#include "payables/allocation_run.h"
#include "payables/check_posting.h"
#include "payables/payment_save.h"
#include "payables/posting.h"
#include "payables/posting_record.h"
#include "payables/procedures.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {
namespace {

constexpr std::uint8_t kAllocationBank = 1;

// Books of bench_books.h with a bank account, open invoices and tagged
// payments written straight into the files, the dictionary loaded over them.
struct AllocationBooks : bench::LoadedBooks {
    AllocationBooks(int invoices, bool oneVendor, int taggedPayments) : LoadedBooks("alloc")
    {
        logout(*ds, 5);
        bench::seedBenchBooks(*ds, 1000000);
        BankRecord bank;
        bank.CODE = kAllocationBank;
        bank.GLACCOUNT = 5020;
        bench::addRecord(*ds, FileId::Bank, bank);
        RecordFile trans(*ds, dictionaryFile(FileId::Trans).decl), tags(*ds, dictionaryFile(FileId::Tag2Prnt).decl);
        trans.open();
        tags.open();
        for (std::int32_t i = 1; i <= invoices; ++i) {
            TransRecord t = bench::benchInvoice(i);
            if (oneVendor)
                t.CUSTOMER = "V0";
            t.BALANCE = t.TOTAL.value();
            t.PERIOD = 4;
            std::memcpy(trans.record(), static_cast<const void *>(&t), sizeof t);
            trans.add();
        }
        for (std::int32_t i = 1; i <= taggedPayments; ++i) {
            TransRecord p = payment(invoices + i, "V" + std::to_string(i % bench::kBooksVendors));
            p.TAGGED = 1;
            std::memcpy(trans.record(), static_cast<const void *>(&p), sizeof p);
            trans.add();
            Tag2PrntRecord t;
            t.SYSID = p.SYSID;
            std::memcpy(tags.record(), static_cast<const void *>(&t), sizeof t);
            tags.add();
        }
        commit(*ds);
    }
    // A payment of 115 (or `amount`) of `vendor`, dated after every invoice.
    static TransRecord payment(std::int32_t id, const std::string &vendor, const char *amount = "115")
    {
        TransRecord p;
        p.SYSID = id;
        p.INVOICENUMBER = id;
        p.DATE = 82100;
        p.CUSTOMER = vendor;
        p.SOURCE = "P";
        p.INVOICEORCASH = "C";
        p.TYPE = "P";
        p.TOTAL = *Decimal::parse(amount);
        p.AMOUNT = p.TOTAL;
        p.BALANCE = p.TOTAL;
        p.BANKACCOUNT = kAllocationBank;
        p.BANKTYPE = "P";
        p.PERIOD = 4;
        p.YEAR = 2026;
        return p;
    }
};

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_AutomaticAllocation(benchmark::State &state)
{
    const int invoices = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            AllocationBooks books(invoices, true, 0);
            // Pays every invoice but the last in full and that one in part.
            const std::string amount = std::to_string(115 * invoices - 15);
            const TransRecord p = AllocationBooks::payment(invoices + 1, "V0", amount.c_str());
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            logout(*books.ds, kPostingFrameSeconds);
            bench::addRecord(*books.ds, FileId::Trans, p);
            const AllocationOutcome run = allocateAutomatically(p);
            *PostingRecord = run.payment;
            const bool posted = run.written && InsertPurchaseInvoice() != PostingOutcome::NotPosted;
            if (posted)
                commit(*books.ds);
            else
                rollback(*books.ds);
            const double ms = msSince(t0);
            state.PauseTiming();
            std::printf("automatic allocation across %d open invoices: %.1f ms, %d paid, %s\n", invoices, ms,
                        run.totals.documentsPaid, posted ? "committed" : "NOT COMMITTED");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutomaticAllocation)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaymentCompletion(benchmark::State &state)
{
    const int invoices = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            AllocationBooks books(invoices, true, 0);
            const std::string amount = std::to_string(115 * invoices - 15);
            *TRN = AllocationBooks::payment(invoices + 1, "V0", amount.c_str());
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            const SaveResult r = savePayment({Request::Insert, nullptr, AllocationMethod::Auto});
            const double ms = msSince(t0);
            state.PauseTiming();
            std::printf("payment completion across %d open invoices: %.1f ms, paid %d, %s\n", invoices, ms,
                        int(TRN->PAID), isStored(r) ? "committed" : "NOT COMMITTED");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaymentCompletion)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PostCheques(benchmark::State &state)
{
    const int cheques = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            AllocationBooks books(cheques, false, cheques);
            std::vector<tevopays::PrintedCheck> printed;
            for (std::int32_t i = 1; i <= cheques; ++i)
                printed.push_back({i, cheques + i, 100000 + i, *Decimal::parse("115")});
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            const bool posted = tevopays::postCheques(printed);
            const double ms = msSince(t0);
            state.PauseTiming();
            std::printf("cheque posting of %d cheques with their allocations: %.1f ms, %s\n", cheques, ms,
                        posted ? "committed" : "NOT COMMITTED");
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostCheques)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManualAllocationOpens(benchmark::State &state)
{
    const int invoices = int(state.range(0));
    AllocationBooks books(invoices, true, 0);
    ErrorClass errors;
    errors.Init();
    INIClass ini;
    ini.Init(books.folder + "/tevomain.INI", INIClass::kSettingsFile, 0);
    tevopays::INIT(&errors, &ini);
    ManualClock clock;
    Scheduler sched(&clock);
    Headless drv(sched);
    const TransRecord p = AllocationBooks::payment(invoices + 1, "V0", "1000");
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        drv.start([&p] {
            tevopays::ManualPurchaseAllocation(p.SYSID, p.INVOICENUMBER, p.DATE, "V0", p.TOTAL.value());
        });
        const double ms = msSince(t0);
        state.PauseTiming();
        if (!drv.isOpen("ManualPurchaseAllocation")) {
            state.SkipWithError("the window did not open");
            break;
        }
        Window &w = drv.window("ManualPurchaseAllocation");
        const int rows = w.list(w.feq("?INVOICELIST"))->rows();
        drv.press(w, "?CANCEL");
        drv.settle();
        std::printf("manual allocation window opening on %d open invoices: %.1f ms, %d listed\n", invoices, ms,
                    rows);
        state.ResumeTiming();
    }
    tevopays::KILL();
}
BENCHMARK(BM_ManualAllocationOpens)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tevo
