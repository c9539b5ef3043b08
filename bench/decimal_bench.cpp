// Hot paths of Decimal over a million money values: formatting, comparing,
// summing, parsing and packing.
#include "runtime/values/decimal.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using tevo::Decimal;

// Starts from a fixed number, so calls with different scales walk the same raw digits and differ
// only in where the decimal point lies.
std::vector<Decimal> moneyValues(int n, int scale)
{
    std::vector<Decimal> v;
    v.reserve(std::size_t(n));
    long long x = 123456789;
    for (int i = 0; i < n; ++i) {
        x = (x * 6364136223846793005LL + 1442695040888963407LL) & 0xFFFFFFFFFFFLL;
        // Every third value, from i = 0 on, is negative, so the sign paths are exercised too. A
        // raw 1500000 at scale 6 is 1.5.
        v.push_back(Decimal::fromScaled(i % 3 ? x : -x, scale));
    }
    return v;
}

constexpr int Million = 1000000;

void BM_Format(benchmark::State &state)
{
    const auto v = moneyValues(Million, 6);
    for (auto _ : state)
        for (const auto &d : v)
            benchmark::DoNotOptimize(d.toString());
}
BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);

// The values carry six places, so each call must also bring them down to two.
void BM_FormatToCents(benchmark::State &state)
{
    const auto v = moneyValues(Million, 6);
    for (auto _ : state)
        for (const auto &d : v)
            benchmark::DoNotOptimize(d.toString(2));
}
BENCHMARK(BM_FormatToCents)->Unit(benchmark::kMillisecond);

// Arg 6 compares values of equal scale, Arg 2 values whose scales differ.
void BM_Compare(benchmark::State &state)
{
    const auto a = moneyValues(Million, 6);
    const auto b = moneyValues(Million, state.range(0));
    for (auto _ : state) {
        int less = 0;
        // b is walked backwards, since at equal scale a[i] and b[i] come from the same sequence
        // and would be equal.
        for (std::size_t i = 0; i < a.size(); ++i)
            less += a[i] < b[a.size() - 1 - i];
        benchmark::DoNotOptimize(less);
    }
}
BENCHMARK(BM_Compare)->Arg(6)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Sum(benchmark::State &state)
{
    const auto v = moneyValues(Million, 6);
    for (auto _ : state) {
        // Starts from a new total in each iteration, so the sum does not grow from one to the
        // next.
        Decimal total;
        for (const auto &d : v)
            total += d;
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_Sum)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State &state)
{
    // The texts are made before the loop; only parsing is timed.
    std::vector<std::string> texts;
    for (const auto &d : moneyValues(Million, 6))
        texts.push_back(d.toString());
    for (auto _ : state)
        for (const auto &t : texts)
            benchmark::DoNotOptimize(Decimal::parse(t));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_PackUnpack(benchmark::State &state)
{
    const auto v = moneyValues(Million, 6);
    // One buffer is reused: each unpack reads what the pack just before it wrote, so both calls
    // must be given the same 9 and 6.
    unsigned char field[9];
    for (auto _ : state)
        for (const auto &d : v) {
            benchmark::DoNotOptimize(tevo::packDecimal(d, 9, 6, field));
            benchmark::DoNotOptimize(tevo::unpackDecimal(field, 9, 6));
        }
}
BENCHMARK(BM_PackUnpack)->Unit(benchmark::kMillisecond);

void BM_DivideToSixPlaces(benchmark::State &state)
{
    // A tenth of the other sets, 100,000 values; allow for that when comparing times.
    const auto v = moneyValues(Million / 10, 6);
    const Decimal rate = *Decimal::parse("2.5000");
    for (auto _ : state)
        for (const auto &d : v)
            benchmark::DoNotOptimize(Decimal::divide(d * rate, 100, 6));
}
BENCHMARK(BM_DivideToSixPlaces)->Unit(benchmark::kMillisecond);

} // namespace
