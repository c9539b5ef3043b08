// Laying a large report out into its page model: 100,000 invoices in 200
// vendors of 10 dates each, with subtotals per date and vendor and grand
// totals (the sample invoice report), about 2,000 pages.
#include <benchmark/benchmark.h>

#include "tests/runtime/support/report_sample.h"

namespace {

using namespace tevo;

std::vector<sample::Row> manyRows()
{
    std::vector<sample::Row> rows;
    rows.reserve(100000);
    int number = 1;
    for (int v = 0; v < 200; ++v) {
        const std::string code = "V" + std::to_string(1000 + v);
        const std::string name = "Vendor " + std::to_string(v);
        for (int d = 0; d < 10; ++d)
            for (int i = 0; i < 50; ++i, ++number) {
                sample::Row r{code, name, DATE(1, 1, 2025) + d, number,
                              "Parts order " + std::to_string(number),
                              sample::cents(100 + (number % 97) * 1234), {}, number % 50 == 7};
                rows.push_back(std::move(r));
            }
    }
    return rows;
}

void BM_LayOut100000Rows(benchmark::State &state)
{
    const std::vector<sample::Row> rows = manyRows();
    ReportFixedMeasurer measurer;
    int pages = 0;
    for (auto _ : state) {
        sample::Run run(measurer);
        const PageModel model = run.run(rows);
        pages = model.count();
        benchmark::DoNotOptimize(model.pages.data());
    }
    state.counters["pages"] = pages;
    state.counters["rows/s"] = benchmark::Counter(double(rows.size()) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayOut100000Rows)->Unit(benchmark::kMillisecond);

} // namespace
