// A click on a list's column header over 10,000 and 1,000,000 people: the
// list sorted by that column through the enhancement bound to the browse,
// its first page shown. NAME is led by a key; AGE by none, so its order
// reads through the order index the first sort made (made before timing;
// its one-time cost is the BM_ColumnSortIndex figure). Each click should
// cost the same whatever the size of the file: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/people_set.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {
namespace {

using namespace bench;

const WindowDefRegistration sortDef("tevobench$vantry", {
    .label = "P1$QUICKWINDOW",
    .caption = "People",
    .at = {0, 0, 200, 240},
    .controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {4, 4, 190, 200},
         .format = "80L(2)|M~Name~@s20@#1#20R(2)|M~Age~@n3@#2#", .from = "Queue:Browse"},
    },
});

#pragma pack(push, 1)
struct SortRow {
    String<20> NAME;
    std::int32_t AGE;
    std::int32_t ID;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

RecordLayout sortRowLayout()
{
    return layoutOf<SortRow>("Queue:Browse", "",
                             {field("PER:NAME", &SortRow::NAME), field("PER:AGE", &SortRow::AGE),
                              field("PER:ID", &SortRow::ID), field("MARK", &SortRow::MARK),
                              field("VIEWPOSITION", &SortRow::VIEWPOSITION)});
}

struct SortedList {
    PeopleSet &s;
    std::string ini;
    WindowManager wm{"BenchSort"};
    Window w{windowDef("tevobench$vantry", "P1$QUICKWINDOW"), "BenchSort"};
    TypedQueue<SortRow> rows{sortRowLayout()};
    BrowseClass list;
    VantryBinding binding;

    explicit SortedList(PeopleSet &set)
        : s(set), ini(set.folder + "/tevomain.INI"), binding("BenchSort", ini)
    {
        w.bindQueue("Queue:Browse", rows);
        list.Init(w.feq("?Browse:1"), "VIEWPOSITION", ViewDef{&s.people, {}}, rows, nullptr, wm);
        list.PageRows = kPage;
        wm.Open(w);
        list.AddSortOrder(IdKey);
        for (const char *f : {"PER:NAME", "PER:AGE", "PER:ID"})
            list.AddField(f, f);
        list.Reset(true);
        binding.Attach(wm, list, rows, w, w.feq("?Browse:1"));
    }
    ~SortedList()
    {
        wm.Kill();
        std::filesystem::remove(ini);
    }
    // A click on the header of `column`: the sort column made and the browse
    // switched to its order, as the window's loop does on event 0x407.
    void click(int column)
    {
        binding.SetSortColumn(std::uint8_t(column));
        binding.TakeEvent(Event{.code = 0x407});
    }
};

void columnSort(benchmark::State &state, int column)
{
    PeopleSet &s = set(int(state.range(0)));
    SortedList l(s);
    l.click(column);    // the order's index made, once
    for (auto _ : state) {
        l.click(column);
        benchmark::DoNotOptimize(l.rows.records());
    }
    if (l.rows.records() != std::size_t(kPage))
        state.SkipWithError("the first page was not shown");
}

void BM_ColumnSortName(benchmark::State &state) { columnSort(state, 1); }
void BM_ColumnSortAge(benchmark::State &state) { columnSort(state, 2); }

// Making the order index of AGE: a fresh data set's first sort by it.
void BM_ColumnSortIndex(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<PeopleSet>(int(state.range(0)));
        auto l = std::make_unique<SortedList>(*fresh);
        state.ResumeTiming();
        l->click(2);
        state.PauseTiming();
        l.reset();
        fresh.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ColumnSortName)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnSortAge)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnSortIndex)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
