// A list window's list (BrowseClass) over 10,000 and 1,000,000 people by
// name, a page of 20 rows: opening (the first page shown), locating a typed
// name, paging down, paging to the end, and inserting a record and showing
// the list around it. Each should cost the same whatever the size of the
// file. The window is the model only (no view).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/people_set.h"
#include "framework/browse.h"
#include "framework/step.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/values/queue.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace {

using namespace bench;

const WindowDefRegistration browseDef("tevobench$browse", {
    .label = "P1$QUICKWINDOW",
    .caption = "People",
    .at = {0, 0, 200, 240},
    .controls = {
        {.type = ControlType::Entry, .feq = "?LOCATE", .picture = "@s20"},
        {.type = ControlType::List, .feq = "?BROWSE:1", .format = "80L(2)|M~Name~@s20@20R(2)~Age~@n3@",
         .from = "Queue:Browse"},
    },
});

#pragma pack(push, 1)
struct Row {
    String<20> NAME;
    std::int32_t AGE;
    std::int32_t ID;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

RecordLayout rowLayout()
{
    return layoutOf<Row>("Queue:Browse", "",
                         {field("PER:NAME", &Row::NAME), field("PER:AGE", &Row::AGE), field("PER:ID", &Row::ID),
                          field("MARK", &Row::MARK), field("VIEWPOSITION", &Row::VIEWPOSITION)});
}

struct BrowseList {
    PeopleSet &s;
    WindowManager wm{"BenchBrowse"};
    Window w{windowDef("tevobench$browse", "P1$QUICKWINDOW"), "BenchBrowse"};
    TypedQueue<Row> rows{rowLayout()};
    BrowseClass list;
    StepStringClass step;
    EntryLocatorClass locator;

    explicit BrowseList(PeopleSet &set) : s(set)
    {
        w.bindQueue("Queue:Browse", rows);
        list.Init(w.feq("?BROWSE:1"), "VIEWPOSITION", ViewDef{&s.people, {}}, rows, nullptr, wm);
        list.PageRows = kPage;
        wm.Open(w);
        step.Init(StepFlag::Alpha | StepFlag::NoCase, 3);
        list.AddSortOrder(&step, NameKey);
        locator.Init(w.feq("?LOCATE"), "PER:NAME", true, &list);
        list.AddLocator(&locator);
        for (const char *f : {"PER:NAME", "PER:AGE", "PER:ID"})
            list.AddField(f, f);
        list.Reset(true);
    }
    ~BrowseList() { wm.Kill(); }
};

void BM_BrowseOpen(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    for (auto _ : state) {
        BrowseList b(s);
        benchmark::DoNotOptimize(b.list.Rows());
    }
}

void BM_BrowseLocate(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    BrowseList b(s);
    std::uint32_t i = 0;
    for (auto _ : state) {
        const std::string typed = nameOf(++i * 7919u % std::uint32_t(state.range(0))).substr(0, 3);
        if (b.locator.TakeAccepted(typed) == Level::Benign)
            b.list.ShowFrom(&b.locator.Found);
    }
}

void BM_BrowsePageDown(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    BrowseList b(s);
    for (auto _ : state)
        if (!b.list.Move(VCR::PageDown))
            b.list.Move(VCR::First);   // back to the top at the end
}

void BM_BrowsePageToEnd(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    BrowseList b(s);
    for (auto _ : state)
        b.list.Move(VCR::Last);
}

// A record inserted and the list shown around it; it is deleted again
// outside the timing, so the file keeps its size.
void BM_BrowseInsert(benchmark::State &state)
{
    PeopleSet &s = set(int(state.range(0)));
    BrowseList b(s);
    std::int32_t id = std::int32_t(state.range(0));
    for (auto _ : state) {
        s.people.ClearBuffer();
        s.buffer.ID = ++id;
        s.buffer.NAME = nameOf(std::uint32_t(id));
        s.people.Insert();
        b.list.ShowBufferRecord();
        state.PauseTiming();
        s.people.TryFetch(IdKey);
        s.people.Delete();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BrowseOpen)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowseLocate)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowsePageDown)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowsePageToEnd)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowseInsert)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tevo
