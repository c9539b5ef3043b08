// A list's view over 10,000 and 1,000,000 people: opening (Reset and the
// first page), locating a typed name, paging down from a row and paging to
// the end. Keyset reads make each the same cost whatever the size of the
// file. Also a process's full pass, per row. The data sets are built once
// per run in a temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "framework/step.h"
#include "framework/viewmanager.h"
#include "runtime/reflect.h"
#include "storage/dataset.h"
#include "storage/record_file.h"
#include "storage/transaction.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct Person {
    std::int32_t ID;
    String<20> NAME;
    std::int32_t AGE;
};
#pragma pack(pop)

enum { IdKey, NameKey };
constexpr int kPage = 20;

FileDecl personDecl()
{
    FileDecl d;
    d.label = "People";
    d.layout = layoutOf<Person>("People", "PER",
                                {field("PER:ID", &Person::ID), field("PER:NAME", &Person::NAME),
                                 field("PER:AGE", &Person::AGE)});
    d.keys = {{"PER:IdKey", "", {{"PER:ID"}}, true, true, true, false},
              {"PER:NameKey", "", {{"PER:NAME"}}, false, false, true, false}};
    return d;
}

// A name from a number, scattered so that name order is not number order.
std::string nameOf(std::uint32_t i)
{
    std::uint32_t h = i * 2654435761u;
    std::string s;
    for (int k = 0; k < 6; ++k, h /= 26)
        s += char((k % 2 ? 'a' : 'A') + h % 26);
    return s + std::to_string(i % 100);
}

struct PeopleSet {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    FileDecl decl = personDecl();
    Person buffer{};
    ErrorClass errors;
    FileManager people;

    explicit PeopleSet(int rows)
    {
        char tmpl[] = "/tmp/tevo-bench-view-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        {
            // Written straight through the driver in one frame: quick to build.
            RecordFile f(*ds, decl);
            f.create();
            f.open();
            logout(*ds, 0);
            for (int i = 1; i <= rows; ++i) {
                f.clearRecord();
                Person &p = *reinterpret_cast<Person *>(f.record());
                p.ID = i;
                p.NAME = nameOf(std::uint32_t(i));
                p.AGE = i % 90;
                f.add();
            }
            commit(*ds);
            f.close();
        }
        errors.Init();
        people.SetBuffer(buffer);
        people.SetFile(decl);
        people.SetErrors(&errors);
        people.SetDataSet(ds.get());
        people.Init();
        people.Open();
    }
    ~PeopleSet()
    {
        people.Kill();
        closeThreadConnections();
        std::filesystem::remove_all(folder);
    }
};

std::map<int, std::unique_ptr<PeopleSet>> &sets()
{
    static auto *all = new std::map<int, std::unique_ptr<PeopleSet>>;
    return *all;
}

// The data sets go at exit before the storage layer's own statics do: the
// clean-up is registered after the first set has made them.
PeopleSet &set(int rows)
{
    auto &s = sets()[rows];
    if (!s) {
        const bool first = sets().size() == 1;
        s = std::make_unique<PeopleSet>(rows);
        if (first)
            std::atexit([] { sets().clear(); });
    }
    return *s;
}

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

BENCHMARK(BM_Open)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Locate)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageToEnd)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPass)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
