// A click on a list's column header over 10,000 and 1,000,000 people: the
// list sorted by that column through the enhancement bound to the browse,
// its first page shown, in either direction. NAME is led by a key; AGE by
// none, so its order reads through the order index the first sort made
// (made before timing; its one-time cost is the BM_ColumnSortIndex figure),
// forward when ascending and backward when descending. Each click should
// cost the same whatever the size of the file: under 50 ms, and at
// 1,000,000 people within 1.5 times the 10,000 figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/people_set.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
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

// A click that leaves the list sorted by `column` in the direction asked
// (range 1: 0 ascending, 1 descending); a click on the sort column's
// header turns its direction, so the click of the other direction between
// two timed ones is not timed. The page shown (the one that keeps the
// highlighted row) must run in the direction asked.
void columnSort(benchmark::State &state, int column)
{
    PeopleSet &s = set(int(state.range(0)));
    const bool descending = state.range(1) != 0;
    SortedList l(s);
    l.click(column);    // ascending; the order's index made, once
    for (auto _ : state) {
        if (!descending) {
            state.PauseTiming();
            l.click(column);
            state.ResumeTiming();
        }
        l.click(column);
        benchmark::DoNotOptimize(l.rows.records());
        if (descending) {
            state.PauseTiming();
            l.click(column);
            state.ResumeTiming();
        }
    }
    if (descending)
        l.click(column);
    if (l.rows.records() != std::size_t(kPage)) {
        state.SkipWithError("the first page was not shown");
        return;
    }
    // No two rows of the page against the direction (ties allowed).
    for (std::size_t r = 1; r < std::size_t(kPage); ++r) {
        l.rows.get(r);
        const SortRow a = l.rows.buffer();
        l.rows.get(r + 1);
        const SortRow &b = l.rows.buffer();
        const bool against = column == 1 ? (UPPER(a.NAME.str()) < UPPER(b.NAME.str())) == descending &&
                                               UPPER(a.NAME.str()) != UPPER(b.NAME.str())
                                         : (a.AGE < b.AGE) == descending && a.AGE != b.AGE;
        if (against) {
            state.SkipWithError("the page is not in the direction asked");
            return;
        }
    }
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

BENCHMARK(BM_ColumnSortName)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "descending"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnSortAge)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->ArgNames({"rows", "descending"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnSortIndex)->Arg(10000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
