// The purchase document list (BrowsePurchaseInvoices) set up as its
// procedure sets it up (its window, the three ranged orders with their
// locators, the names, the per-row figures) over 10,000 and 1,000,000
// documents, of which one in five is a receivables document and one in five
// a payment, both outside the list's range: opening (the first Reset and
// the last page shown, as the list opens at its end), a locate on each
// tab's locator, and a page down. Each should cost the same whatever the
// size of the file. Each benchmark prints the database's size beside its
// figures. The window is the model only (no view).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/checkpointed_set.h"
#include "dictionary/dictionary.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "payables/list_modules.h"
#include "payables/purchase_list.h"
#include "runtime/values/datetime.h"
#include "runtime/windows/window.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {
namespace {

using tevopays::PurchaseInvoiceList;

constexpr int kDays = 3650;   // the documents' dates spread over ten years
constexpr Date kFirstDay = 80000;

// A reference from a number, scattered so that reference order is neither
// number nor date order.
std::string referenceOf(std::uint32_t i)
{
    std::uint32_t h = i * 2654435761u;
    std::string s;
    for (int k = 0; k < 5; ++k, h /= 26)
        s += char('A' + h % 26);
    return s + std::to_string(i % 1000);
}

struct Documents {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    double fileMiB = 0;

    explicit Documents(int rows)
    {
        char tmpl[] = "/tmp/tevo-bench-purchases-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        useDataSet(ds.get());
        {
            // Written straight through the driver in one frame: quick to build.
            RecordFile f(*ds, dictionaryFile(FileId::Trans).decl);
            f.create();
            f.open();
            logout(*ds, 0);
            for (int i = 1; i <= rows; ++i) {
                TransRecord t;
                t.SYSID = i;
                t.INVOICENUMBER = i;
                t.DATE = kFirstDay + std::int32_t(std::int64_t(i) * kDays / rows);
                t.CUSTOMER = "V" + std::to_string(i % 500);
                t.DESCRIPTION = "Supplies " + std::to_string(i);
                t.CUSTOMERREFERENCE = referenceOf(std::uint32_t(i));
                t.SOURCE = i % 5 == 4 ? "R" : "P";
                t.INVOICEORCASH = i % 5 == 3 ? "C" : "I";
                t.TYPE = i % 5 == 3 ? "P" : i % 7 == 0 ? "C" : "I";
                t.TOTAL = Decimal(115);
                t.BALANCE = Decimal(i % 3 == 0 ? 0 : 115);
                std::memcpy(f.record(), static_cast<const void *>(&t), sizeof t);
                f.add();
            }
            commit(*ds);
            f.close();
        }
        std::uintmax_t bytes = 0;
        for (const auto &e : std::filesystem::directory_iterator(folder))
            if (e.is_regular_file())
                bytes += e.file_size();
        fileMiB = double(bytes) / (1024.0 * 1024.0);
        useDataSet(nullptr);
    }
    ~Documents() { std::filesystem::remove_all(folder); }
};

std::map<int, std::unique_ptr<Documents>> &sets()
{
    static auto *all = new std::map<int, std::unique_ptr<Documents>>;
    return *all;
}

Documents *&inUse()
{
    static Documents *current = nullptr;
    return current;
}

// Puts the dictionary's managers of this thread on no data set, or on
// another: they follow the data set in use.
void use(Documents *d)
{
    if (inUse()) {
        relateOf(FileId::Trans)->Close();
        DictionaryKill();
        closeThreadConnections();
        useDataSet(nullptr);
    }
    inUse() = d;
    if (d) {
        useDataSet(d->ds.get());
        DictionaryInit();
        relateOf(FileId::Trans)->Open();
    }
}

// The data set of `rows` documents, made once and put in use. They go at
// exit before the storage layer's own statics do.
Documents &documents(int rows)
{
    auto &s = sets()[rows];
    if (!s) {
        const bool first = sets().size() == 1;
        use(nullptr);
        s = std::make_unique<Documents>(rows);
        bench::checkpointDataSet(s->folder);
        if (first)
            std::atexit([] {
                use(nullptr);
                sets().clear();
            });
    }
    if (inUse() != s.get())
        use(s.get());
    return *s;
}

// The list as BrowsePurchaseInvoices has it, in its own window.
struct PurchaseListWindow {
    WindowManager wm{"BrowsePurchaseInvoices"};
    Window w{windowDef(tevopays::kPurchaseListModule, "P1$QUICKWINDOW"), "BrowsePurchaseInvoices"};
    PurchaseInvoiceList list;

    PurchaseListWindow()
    {
        w.bindQueue("Queue:Browse", list.rows);
        list.Init(w.feq("?Browse:1"), "VIEWPOSITION", ViewDef{accessOf(FileId::Trans), {}}, list.rows,
                  relateOf(FileId::Trans), wm);
        wm.Open(w);
        list.SetUp(w);
        list.Reset(true);
        list.Move(VCR::Last);
    }
    ~PurchaseListWindow() { wm.Kill(); }
};

void report(benchmark::State &state, const Documents &d)
{
    state.counters["file MiB"] = d.fileMiB;
}

void BM_PurchaseListOpen(benchmark::State &state)
{
    Documents &d = documents(int(state.range(0)));
    for (auto _ : state) {
        PurchaseListWindow l;
        benchmark::DoNotOptimize(l.list.Rows());
    }
    report(state, d);
}

// A locate on the locator of tab `range(1)` (1 by date, 2 by number, 3 by
// reference), the page shown from the row found.
void BM_PurchaseListLocate(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Documents &d = documents(rows);
    PurchaseListWindow l;
    const int tab = int(state.range(1));
    l.w.setProp(l.w.feq("?CurrentTab"), Prop::Selected, Value(l.w.children(l.w.feq("?CurrentTab"))[std::size_t(tab - 1)]));
    l.list.ResetSort(false);
    EntryLocatorClass *locators[] = {&l.list.byDate, &l.list.byNumber, &l.list.byReference};
    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::uint32_t n = 1 + ++i * 7919u % std::uint32_t(rows);
        // As the entries hand a typed value on: a date as its day number.
        const std::string typed = tab == 1   ? std::to_string(kFirstDay + std::int64_t(n) * kDays / rows)
                                  : tab == 2 ? std::to_string(n)
                                             : referenceOf(n).substr(0, 4);
        EntryLocatorClass &locator = *locators[tab - 1];
        if (locator.TakeAccepted(typed) == Level::Benign)
            l.list.ShowFrom(&locator.Found);
    }
    report(state, d);
}

void BM_PurchaseListPageDown(benchmark::State &state)
{
    Documents &d = documents(int(state.range(0)));
    PurchaseListWindow l;
    l.list.Move(VCR::First);
    for (auto _ : state)
        if (!l.list.Move(VCR::PageDown))
            l.list.Move(VCR::First);   // back to the top at the end
    report(state, d);
}

BENCHMARK(BM_PurchaseListOpen)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PurchaseListLocate)
    ->ArgsProduct({{10000, 1000000}, {1, 2, 3}})
    ->ArgNames({"rows", "tab"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PurchaseListPageDown)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tevo
