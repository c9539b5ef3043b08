// Exporting a list of 100,000 sales (name, quantity, amount and date
// columns) through the enhancement bound to its browse, as the popup's
// "Export to ASCII" and "Export to HTML" run it: the whole view read in the
// list's order, each value formatted with its column's picture, written to
// the file. The delimited text should go at 200,000 rows a second or better.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/people_set.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace export_bench {

// Both the number of sales written and the divisor behind the size check and the rate in
// exportRows, so changing it keeps the three in step.
constexpr int kSales = 100000;

#pragma pack(push, 1)
struct Sale {
    std::int32_t ID;
    String<20> NAME;
    std::int32_t QTY;
    DecimalField<9, 6> AMOUNT;
    std::int32_t DATE;
};

// One line of the list's queue. The first four fields are the list's columns in order;
// VIEWPOSITION has no column in the window's format and is handed to list.Init by name.
struct SaleRow {
    String<20> NAME;
    std::int32_t QTY;
    DecimalField<9, 6> AMOUNT;
    std::int32_t DATE;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

FileDecl saleDecl()
{
    FileDecl d;
    d.label = "Sales";
    d.layout = layoutOf<Sale>("Sales", "SAL",
                              {field("SAL:ID", &Sale::ID), field("SAL:NAME", &Sale::NAME), field("SAL:QTY", &Sale::QTY),
                               field("SAL:AMOUNT", &Sale::AMOUNT), field("SAL:DATE", &Sale::DATE)});
    // The key is on SAL:ID, which the fill lambda sets to the row's own number, so no two sales
    // share a key value.
    d.keys = {{"SAL:IdKey", "", {{"SAL:ID"}}, true, true, true, false}};
    return d;
}

// SalesList finds this definition by the registered name and the label together, and
// "Queue:Browse" must match the name given to bindQueue.
const WindowDefRegistration exportDef("tevobench$vantryexport", {
    .label = "P1$QUICKWINDOW",
    .caption = "Sales",
    .at = {0, 0, 300, 240},
    .controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {4, 4, 290, 200},
         .format = "80L(2)|M~Name~@s20@#1#30R(2)|M~Qty~@n6@#2#50R(2)|M~Amount~@n-14.2@#3#40R(2)|M~Date~@d6@#4#",
         .from = "Queue:Browse"},
    },
});

// The sales and their list, bound as every list is.
struct SalesList {
    // Declared first because binding's initializer reads set.folder, and destroyed last, after the
    // members that point into it. Names repeat every 9973 sales: sale 1000 is "Customer 7000" with
    // quantity 0 and date 81000.
    bench::FileSet<Sale> set{saleDecl(), kSales, [](int i, Sale &s) {
                                    s.ID = i;
                                    s.NAME = "Customer " + std::to_string(i * 7 % 9973);
                                    s.QTY = i % 500;
                                    s.AMOUNT = Decimal::fromScaled(std::int64_t(i) * 137 % 10000000, 2);
                                    s.DATE = 80000 + i % 3000;
                                }};
    WindowManager wm{"BrowseSales"};
    Window w{windowDef("tevobench$vantryexport", "P1$QUICKWINDOW"), "BrowseSales"};
    TypedQueue<SaleRow> rows{layoutOf<SaleRow>("Queue:Browse", "",
                                               {field("SAL:NAME", &SaleRow::NAME), field("SAL:QTY", &SaleRow::QTY),
                                                field("SAL:AMOUNT", &SaleRow::AMOUNT),
                                                field("SAL:DATE", &SaleRow::DATE),
                                                field("VIEWPOSITION", &SaleRow::VIEWPOSITION)})};
    BrowseClass list;
    VantryBinding binding{"BrowseSales", set.folder + "/tevomain.INI"};

    SalesList()
    {
        // The queue is bound before the window opens, since the list control draws its rows from
        // it by name.
        w.bindQueue("Queue:Browse", rows);
        list.Init(w.feq("?Browse:1"), "VIEWPOSITION", ViewDef{&set.manager, {}}, rows, nullptr, wm);
        list.PageRows = 20;
        wm.Open(w);
        list.AddSortOrder(0);
        // One name serves for both sides, because the queue's layout labels its fields as the
        // file's layout does.
        for (const char *f : {"SAL:NAME", "SAL:QTY", "SAL:AMOUNT", "SAL:DATE"})
            list.AddField(f, f);
        list.Reset(true);
        binding.Attach(wm, list, rows, w, w.feq("?Browse:1"));
        binding.ShellExecute = 0;
        binding.AsciiFileName = set.folder + "/sales.CSV";
        binding.HtmlFileName = set.folder + "/sales.HTM";
    }
    // Kill runs while every member still exists; the members then go in reverse order of
    // declaration.
    ~SalesList() { wm.Kill(); }
};

// The list is built and filled before the loop, so only the export itself is timed.
void exportRows(benchmark::State &state, bool page)
{
    SalesList l;
    for (auto _ : state) {
        if (page)
            l.binding.ExportHtml();
        else
            l.binding.ExportAscii();
    }
    const auto size = std::filesystem::file_size(page ? l.binding.HtmlFileName : l.binding.AsciiFileName);
    // A floor on the size of the file left by the last pass: 100,000 rows at 20 bytes make
    // 2,000,000 bytes.
    if (size < std::uintmax_t(kSales) * 20)
        state.SkipWithError("the file does not hold every row");
    // Counting rows as items makes the printed rate rows per second; 200,000 a second means half a
    // second for each pass.
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kSales);
}

void BM_VantryExportAscii(benchmark::State &state) { exportRows(state, false); }
void BM_VantryExportHtml(benchmark::State &state) { exportRows(state, true); }

// With no fixed iteration count, the library chooses how many whole exports to run.
BENCHMARK(BM_VantryExportAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VantryExportHtml)->Unit(benchmark::kMillisecond);

} // namespace export_bench
} // namespace tevo
