// A quick filter of a list's popup over 10,000 and 1,000,000 sales: the
// limit set from the selected row's cell, the browse read again from its
// start, its first page shown. "Equal" in capitals on the town, a text
// that about 1 row in 100 holds (in mixed case), and "greater than" on the
// amount, a DECIMAL that about 1 row in 10 passes; both are decided by SQL
// while the list keeps its order by number. Each should cost the same
// whatever the size of the file: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bound_list.h"
#include "bench/people_set.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace filter_bench {

#pragma pack(push, 1)
struct Sale {
    std::int32_t ID;
    String<15> TOWN;
    DecimalField<9, 2> AMOUNT;
};
struct SaleRow {
    std::int32_t ID;
    String<15> TOWN;
    DecimalField<9, 2> AMOUNT;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

constexpr int kRows = 20;

FileDecl saleDecl()
{
    FileDecl d;
    d.label = "Sales";
    d.layout = layoutOf<Sale>("Sales", "SAL",
                              {field("SAL:ID", &Sale::ID), field("SAL:TOWN", &Sale::TOWN),
                               field("SAL:AMOUNT", &Sale::AMOUNT)});
    d.keys = {{"SAL:IdKey", "", {{"SAL:ID"}}, true, true, true, false}};
    return d;
}

// Town i % 100, every other one in capitals; the first sale is in "Town7"
// and its amount, 900.00, is passed by about one amount in ten.
std::string townOf(int i)
{
    const std::string town = "Town" + std::to_string(i % 100);
    return i % 2 ? town : UPPER(town);
}

struct SalesSet : bench::FileSet<Sale> {
    explicit SalesSet(int rows)
        : FileSet<Sale>(saleDecl(), rows, [](int i, Sale &s) {
              s.ID = i;
              s.TOWN = i == 1 ? std::string("Town7") : townOf(int((std::uint32_t(i) * 2654435761u) >> 8));
              s.AMOUNT = Decimal::fromScaled(i == 1 ? 90000 : std::int64_t(std::uint32_t(i) * 7919u % 100000u), 2);
          })
    {
    }
};

const WindowDefRegistration filterDef("tevobench$vantryfilter", {
    .label = "P1$QUICKWINDOW",
    .caption = "Sales",
    .at = {0, 0, 200, 240},
    .controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {4, 4, 190, 200},
         .format = "30R(2)|M~Number~@n7@#1#60L(2)|M~Town~@s15@#2#50R(2)|M~Amount~@n12.2@#3#", .from = "Queue:Browse"},
    },
});

RecordLayout saleRowLayout()
{
    return layoutOf<SaleRow>("Queue:Browse", "",
                             {field("SAL:ID", &SaleRow::ID), field("SAL:TOWN", &SaleRow::TOWN),
                              field("SAL:AMOUNT", &SaleRow::AMOUNT), field("MARK", &SaleRow::MARK),
                              field("VIEWPOSITION", &SaleRow::VIEWPOSITION)});
}

struct FilterBinding : VantryBinding {
    using VantryBinding::VantryBinding;
    using VantryClass::AddCellFilter;
    using VantryClass::VoidFilter;
};

struct SalesList : bench::BoundList<SaleRow, FilterBinding> {
    explicit SalesList(SalesSet &set)
        : BoundList(set.folder, set.manager, "tevobench$vantryfilter", "BenchFilter", saleRowLayout(),
                    {"SAL:ID", "SAL:TOWN", "SAL:AMOUNT"}, kRows)
    {
    }
};

// The quick filter `event` on `column` of the first row, timed to its page.
void quickFilter(benchmark::State &state, int column, int event)
{
    SalesSet &s = bench::setOf<SalesSet>(int(state.range(0)));
    SalesList l(s);
    l.binding.CurrentCol = column;
    for (auto _ : state) {
        // Each time from the whole list, the first sale highlighted.
        state.PauseTiming();
        l.binding.VoidFilter();
        l.list.ShowFrom(nullptr);
        state.ResumeTiming();
        l.binding.AddCellFilter(event);
        benchmark::DoNotOptimize(l.rows.records());
    }
    if (l.rows.records() != std::size_t(kRows))
        state.SkipWithError("the first page was not shown");
    state.SetLabel(l.binding.GetCurrentFilter(0));
}

void BM_QuickFilterEqualText(benchmark::State &state) { quickFilter(state, 2, 0x432); }
void BM_QuickFilterGreaterDecimal(benchmark::State &state) { quickFilter(state, 3, 0x434); }

BENCHMARK(BM_QuickFilterEqualText)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickFilterGreaterDecimal)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace filter_bench
} // namespace tevo
