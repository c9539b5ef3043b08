// Checked stores into narrow fields and checked element access: values and
// indices from data are refused outside the range, never wrapped.
#include "runtime/values/checked.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tevo {
namespace {

// Tries checked stores, clamping and checked element access with values on both sides of each
// limit. Fields and output variables start with a known value, so a refused operation has to show
// twice: in the false or null result and in the untouched variable.
TEST(CheckedAssign, RefusesOutsideTheTypeAndKeepsTheField)
{
    struct Case { long long v; bool byte, shortOk, ushortOk, longOk; };
    const Case cases[] = {
        {0, true, true, true, true},          {255, true, true, true, true},
        {256, false, true, true, true},       {300, false, true, true, true},
        {-1, false, true, false, true},       {32767, false, true, true, true},
        {32768, false, false, true, true},    {-32768, false, true, false, true},
        {-32769, false, false, false, true},  {65535, false, false, true, true},
        {65536, false, false, false, true},   {2147483647, false, false, false, true},
        {2147483648LL, false, false, false, false},
        {-2147483649LL, false, false, false, false},
    };
    for (const auto &c : cases) {
        std::uint8_t b = 7;
        std::int16_t s = 7;
        std::uint16_t us = 7;
        std::int32_t l = 7;
        EXPECT_EQ(assignChecked(b, c.v), c.byte) << c.v;
        EXPECT_EQ(assignChecked(s, c.v), c.shortOk) << c.v;
        EXPECT_EQ(assignChecked(us, c.v), c.ushortOk) << c.v;
        EXPECT_EQ(assignChecked(l, c.v), c.longOk) << c.v;
        // A refused store leaves the 7: 300 does not fit a byte and must not arrive as 44, its low
        // eight bits.
        EXPECT_EQ(b, c.byte ? c.v : 7) << c.v;
        EXPECT_EQ(s, c.shortOk ? c.v : 7) << c.v;
        EXPECT_EQ(us, c.ushortOk ? c.v : 7) << c.v;
        EXPECT_EQ(l, c.longOk ? c.v : 7) << c.v;
    }
    // Clamping accepts what assignChecked refuses and gives the nearest limit instead.
    EXPECT_EQ(clampedTo<std::uint8_t>(999), 255);
    EXPECT_EQ(clampedTo<std::uint8_t>(-4), 0);
    EXPECT_EQ(clampedTo<std::int16_t>(-40000), -32768);
    EXPECT_EQ(clampedTo<std::uint8_t>(12), 12);
}

TEST(CheckedIndex, NothingOutsideTheArrayIsReadOrWritten)
{
    // The two -1 fields lie directly around the array, so a write one element off would change one
    // of them.
    struct Record {
        std::int32_t before = -1;
        std::int32_t periods[14] = {};
        std::int32_t after = -1;
    } r;
    // 1LL << 40 has 32 zero low bits: cut to 32 bits before the check, it would pass as index 0.
    for (const long long i : {-1LL, 14LL, 99LL, -2147483648LL, 1LL << 40}) {
        EXPECT_EQ(elementAt(r.periods, i), nullptr) << i;
        EXPECT_FALSE(writeElement(r.periods, i, 5)) << i;
        std::int32_t out = 42;
        EXPECT_FALSE(readElement(r.periods, i, out)) << i;
        EXPECT_EQ(out, 42);
    }
    EXPECT_EQ(r.before, -1);
    EXPECT_EQ(r.after, -1);

    // 13 is the last index of 14 elements, the neighbour of the refused 14.
    ASSERT_TRUE(writeElement(r.periods, 13, 77));
    std::int32_t out = 0;
    ASSERT_TRUE(readElement(r.periods, 13, out));
    EXPECT_EQ(out, 77);
    EXPECT_EQ(elementAt(r.periods, 0), &r.periods[0]);

    std::vector<int> v{1, 2};
    // For a vector the bound is its current size, here 2.
    EXPECT_NE(elementAt(v, 1), nullptr);
    EXPECT_EQ(elementAt(v, 2), nullptr);
}

} // namespace
} // namespace tevo
