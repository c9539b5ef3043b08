// Filtering 1,000,000 in-memory records as a view does: copy each record
// into the bound buffer, then test the compiled filter.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/expr/expr.h"
#include "runtime/values/bind.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct Customer {
    String<10> Code;
    String<30> Name;
    DecimalField<9, 2> Balance;
    std::int32_t Invoices;
};
#pragma pack(pop)

constexpr std::size_t RecordCount = 1000000;

// Built once, on the first call, and shared by the benchmarks here. filterAll calls it before its
// timed loop, so the building is not measured.
const std::vector<Customer> &records()
{
    static const std::vector<Customer> all = [] {
        const char *names[] = {"Smith", "smithers", "Jones", "O'Brien", "Abbot and Sons Ltd", "SMITH"};
        std::vector<Customer> v(RecordCount);
        std::uint32_t seed = 1;
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Unsigned arithmetic wraps, so the sequence is the same on every run. The first seed
            // is 1103527590, which gives record 0 the code C0, the name Jones, the balance 3106.54
            // and 40 invoices.
            seed = seed * 1103515245u + 12345u;
            v[i].Code = "C" + std::to_string(i);
            v[i].Name = names[(seed >> 16) % std::size(names)];
            v[i].Balance = Decimal::fromScaled((seed >> 8) % 500000, 2);
            v[i].Invoices = std::int32_t(seed % 50);
        }
        return v;
    }();
    return all;
}

// The names are bound to the address of `buffer`, so the expression is compiled once and then sees
// whichever record was last copied in. The buffer must stay in place while the expression is used.
void filterAll(benchmark::State &state, const char *filter)
{
    const RecordLayout layout = layoutOf<Customer>("Customers", "CUS", {
        field("CUS:Code", &Customer::Code),
        field("CUS:Name", &Customer::Name),
        field("CUS:Balance", &Customer::Balance),
        field("CUS:Invoices", &Customer::Invoices),
    });
    const std::vector<Customer> &all = records();
    Customer buffer;
    Bindings names;
    names.bindRecord(layout, &buffer);
    Expression e;
    if (!e.compile(filter, names)) {
        state.SkipWithError(e.error().message.c_str());
        return;
    }
    std::size_t matched = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counter reports the matches of one pass and not their sum.
        matched = 0;
        for (const Customer &c : all) {
            buffer = c;
            matched += e.test() ? 1 : 0;
        }
        benchmark::DoNotOptimize(matched);
    }
    state.counters["matched"] = double(matched);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(all.size()));
}

// Smith and SMITH match, smithers does not: two of the six names.
void BM_StringFilterWithUpper(benchmark::State &state)
{
    filterAll(state, "UPPER(CUS:Name) = 'SMITH'");
}

// Balances run from 0 to 4999.99 and invoices from 0 to 49. Record 0 passes the first test but
// fails the second with 40.
void BM_NumericFilter(benchmark::State &state)
{
    filterAll(state, "CUS:Balance > 1500 AND CUS:Invoices <= 10");
}

// A constant filter reads no field, which leaves the copy and the bare test: the base to set the
// other two against.
void BM_CopyOnly(benchmark::State &state)
{
    filterAll(state, "1");
}

BENCHMARK(BM_StringFilterWithUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
