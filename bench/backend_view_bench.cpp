// A view's pages over both back ends side by side (argument 2: 0 SQLite,
// 1 PostgreSQL, see bench_backend.h): the first page of a list in name
// order, and the page after it, over 10,000 and 1,000,000 records, with the
// round trips to the server a page costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

#include "bench/bench_backend.h"
#include "bench/people_set.h"
#include "storage/view.h"

namespace tevo::bench {
namespace {

// People written straight through the driver, in frames of 10,000.
struct BackendPeople {
    std::string folder, database, skip;
    std::unique_ptr<DataSet> ds;
    std::unique_ptr<RecordFile> file;

    // A set whose back end cannot be used keeps the reason in `skip` and leaves `ds` and `file`
    // null, so a caller must test `skip` before touching `file`.
    BackendPeople(int rows, long backend)
    {
        char tmpl[] = "/tmp/tevo-bench-backend-XXXXXX";
        folder = mkdtemp(tmpl);
        // Comes before the data set is made, because for a server this writes the tevodata.ini
        // that names the driver and database.
        skip = prepareBackendFolder(folder, backend, database);
        if (!skip.empty())
            return;
        ds = std::make_unique<DataSet>(folder);
        static const FileDecl decl = personDecl();
        file = std::make_unique<RecordFile>(*ds, decl);
        file->create();
        file->open();
        for (int i = 1; i <= rows; ++i) {
            // Frames open at records 1, 10001, 20001 and so on, and commit at 10000, 20000 and so
            // on; the test for the last record closes a shorter final frame.
            if (i % 10000 == 1)
                logout(*ds, 0);
            file->clearRecord();
            Person &p = *reinterpret_cast<Person *>(file->record());
            p.ID = i;
            p.NAME = nameOf(std::uint32_t(i));
            p.AGE = i % 90;
            file->add();
            if (i % 10000 == 0 || i == rows)
                commit(*ds);
        }
    }
    // The file is released before this thread's connections close, and the database is dropped
    // after that; with an empty name, as for SQLite, the drop does nothing.
    ~BackendPeople()
    {
        file.reset();
        closeThreadConnections();
        ds.reset();
        dropBackendDatabase(database);
        std::filesystem::remove_all(folder);
    }
};

BackendPeople &people(int rows, long backend)
{
    static auto *all = new std::map<std::pair<int, long>, std::unique_ptr<BackendPeople>>;
    // The first use of a pair inserts a null pointer, which marks the set as not yet built. Both
    // benchmarks then share the built set, and a skipped one is kept too, so its server is not
    // tried again.
    auto &s = (*all)[{rows, backend}];
    if (!s)
        s = std::make_unique<BackendPeople>(rows, backend);
    return *s;
}

// Stops at the first read that fails and hands back its status, which is how
// BM_BackendViewNextPage learns that it must start over.
Status readPage(View &v)
{
    for (int i = 0; i < kPage; ++i)
        if (Status s = v.next(); !s.ok())
            return s;
    return {};
}

void BM_BackendViewFirstPage(benchmark::State &state)
{
    BackendPeople &p = people(int(state.range(0)), state.range(1));
    if (!p.skip.empty()) {
        state.SkipWithError(p.skip.c_str());
        return;
    }
    // Taken once the set is built, so the trips of filling it are not counted.
    const std::uint64_t trips = pg::Connection::roundTrips();
    for (auto _ : state) {
        View v(*p.file);
        v.orderByKey(NameKey);
        v.reset();
        if (!readPage(v).ok())
            state.SkipWithError("the first page was not read");
    }
    countRoundTrips(state, trips);
    state.SetLabel(backendName(state.range(1)));
}
BENCHMARK(BM_BackendViewFirstPage)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_BackendViewNextPage(benchmark::State &state)
{
    BackendPeople &p = people(int(state.range(0)), state.range(1));
    if (!p.skip.empty()) {
        state.SkipWithError(p.skip.c_str());
        return;
    }
    // One view serves the whole run, each iteration reading on from where the last one stopped.
    View v(*p.file);
    v.orderByKey(NameKey);
    v.reset();
    const std::uint64_t trips = pg::Connection::roundTrips();
    for (auto _ : state) {
        // A page cut short still counts as an iteration; only the return to the top is kept out of
        // the time, though any trips it makes are in the count.
        if (!readPage(v).ok()) {
            state.PauseTiming();
            v.reset();
            state.ResumeTiming();
        }
    }
    countRoundTrips(state, trips);
    state.SetLabel(backendName(state.range(1)));
}
BENCHMARK(BM_BackendViewNextPage)
    ->ArgsProduct({{10000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tevo::bench
