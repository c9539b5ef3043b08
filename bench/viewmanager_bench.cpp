// A list's view over 10,000 and 1,000,000 people: opening (Reset and the
// first page), locating a typed name, paging down from a row and paging to
// the end. Keyset reads make each the same cost whatever the size of the
// file. Also a process's full pass, per row, and a pass between two bounds
// holding 100 rows. The data sets are built once
// per run in a temporary folder.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/people_set.h"
#include "framework/step.h"
#include "framework/viewmanager.h"

namespace tevo {
namespace {

using namespace bench;

struct ListView {
    ViewManager view;
    StepStringClass step;
    explicit ListView(PeopleSet &s)
    {
        step.Init(StepFlag::Alpha | StepFlag::NoCase, 3);
        view.Init(ViewDef{&s.people, {}}, nullptr);
        view.AddSortOrder(&step, NameKey);
    }
    int page(const ViewPosition *from, bool backward, ViewPosition &last)
    {
        int n = 0;
        view.ReadPage(from, backward, kPage, [&] {
            last = view.Position();
            ++n;
            return true;
        });
        return n;
    }
};

void BM_Open(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    for (auto _ : state) {
        ListView l(s);
        l.view.Reset();
        ViewPosition last;
        benchmark::DoNotOptimize(l.page(nullptr, false, last));
        benchmark::DoNotOptimize(l.view.StepPosition());
    }
}

void BM_Locate(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    ListView l(s);
    l.view.Reset();
    std::uint32_t i = 0;
    for (auto _ : state) {
        ViewPosition found, last;
        const std::string typed = nameOf(++i * 7919u % std::uint32_t(state.range(0))).substr(0, 3);
        l.view.Locate("PER:NAME", Value(typed), found);
        benchmark::DoNotOptimize(l.page(&found, false, last));
    }
}

void BM_PageDown(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    ListView l(s);
    l.view.Reset();
    ViewPosition at;
    l.page(nullptr, false, at);
    for (auto _ : state) {
        ViewPosition last;
        if (l.page(&at, false, last) < kPage)
            l.page(nullptr, false, last);   // back to the top at the end
        at = last;
    }
}

void BM_PageToEnd(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    ListView l(s);
    l.view.Reset();
    for (auto _ : state) {
        ViewPosition last;
        benchmark::DoNotOptimize(l.page(nullptr, true, last));
    }
}

// A process's full pass by name with a filter, per row read.
void BM_FullPass(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    std::int64_t rows = 0;
    for (auto _ : state) {
        ListView l(s);
        l.view.SetFilter("PER:AGE < 45");
        l.view.Reset();
        while (l.view.Next() == Level::Benign)
            ++rows;
    }
    state.SetItemsProcessed(rows);
}

// A pass between two bounds that hold 100 rows, with the step's limits
// found inside them: only the rows inside are read, whatever the file's size.
void BM_BoundedPass(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    const int low = int(state.range(0)) / 2;
    std::int64_t rows = 0;
    for (auto _ : state) {
        ViewManager view;
        StepLongClass step;
        view.Init(ViewDef{&s.people, {}}, nullptr);
        view.AddSortOrder(&step, IdKey);
        view.AddRange("PER:ID", Value(low), Value(low + 99));
        view.Reset();
        while (view.Next() == Level::Benign)
            ++rows;
    }
    state.SetItemsProcessed(rows);
}

BENCHMARK(BM_Open)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Locate)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageToEnd)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPass)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundedPass)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tevo
