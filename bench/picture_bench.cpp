// Formatting amounts with a picture parsed once, as a report or a list
// does for every row.
#include "runtime/pictures/picture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using tevo::Decimal;
using tevo::Picture;

// 1,000,000 amounts of every size a record holds: cents, negatives, zeros.
std::vector<Decimal> amounts()
{
    std::vector<Decimal> out;
    out.reserve(1000000);
    unsigned long long x = 88172645463325252ULL;
    for (int i = 0; i < 1000000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const long long cents = static_cast<long long>(x % 100000000000ULL) >> (x % 30);
        out.push_back(Decimal::fromScaled(i % 7 == 0 ? -cents : (i % 11 == 0 ? 0 : cents), 2));
    }
    return out;
}

void BM_FormatAmounts(benchmark::State &state)
{
    const std::vector<Decimal> values = amounts();
    const Picture picture("@n-15.2b");
    for (auto _ : state) {
        std::size_t chars = 0;
        for (const Decimal &v : values)
            chars += picture.format(v).size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(values.size()));
}
BENCHMARK(BM_FormatAmounts)->Unit(benchmark::kMillisecond);

} // namespace
