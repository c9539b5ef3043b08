// Members of packed records picked by data: read and written by value at
// any offset, a reference only to a member of alignment 1 (checked at
// compile time), array elements outside the array refused. The sanitizer
// build (test.sh --sanitize) proves no access here is misaligned.
#include "runtime/values/packed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>

#include "runtime/values/fixedstring.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct PackedProbe {
    std::uint8_t FLAG = 0;
    std::int32_t COUNT = 0;     // offset 1
    std::int16_t SMALL = 0;     // offset 5
    double RATE = 0;            // offset 7
    std::int32_t ENDS[3] = {};  // offset 15
    String<3> CODE;
};
#pragma pack(pop)
static_assert(offsetof(PackedProbe, COUNT) == 1 && offsetof(PackedProbe, ENDS) == 15);

template <class P, class C>
concept HandsOutReference = requires(const P &p, C &c) { p.ref(c); };

static_assert(!HandsOutReference<PackedMember<PackedProbe, std::int32_t>, PackedProbe>);
static_assert(!HandsOutReference<PackedMember<PackedProbe, double>, PackedProbe>);
static_assert(HandsOutReference<PackedMember<PackedProbe, std::uint8_t>, PackedProbe>);
static_assert(HandsOutReference<PackedMember<PackedProbe, String<3>>, PackedProbe>);

TEST(PackedMembers, ReadAndWriteByValueAtAnyOffset)
{
    // Two records a byte apart, so the members lie on every alignment.
    alignas(8) unsigned char store[2 * sizeof(PackedProbe) + 1] = {};
    for (unsigned char *at : {store, store + 1}) {
        auto *r = new (at) PackedProbe;
        const PackedMember<PackedProbe, std::int32_t> count = &PackedProbe::COUNT;
        const PackedMember<PackedProbe, std::int16_t> small = &PackedProbe::SMALL;
        const PackedMember<PackedProbe, double> rate = &PackedProbe::RATE;
        count.set(*r, -123456789);
        small.set(*r, 32000);
        rate.set(*r, 2.5);
        EXPECT_EQ(count.get(*r), -123456789);
        EXPECT_EQ(byValue(r->COUNT), -123456789);
        EXPECT_EQ(small.get(*r), 32000);
        EXPECT_EQ(rate.get(*r), 2.5);
        EXPECT_EQ(count.address(*r), static_cast<void *>(at + 1));
        EXPECT_EQ(count.offset(), 1u);

        const PackedMember<PackedProbe, std::uint8_t> flag = &PackedProbe::FLAG;
        flag.ref(*r) = 7;
        EXPECT_EQ(r->FLAG, 7);
        r->~PackedProbe();
    }
}

TEST(PackedMembers, ArrayElementsByValueAndNothingOutside)
{
    PackedProbe r;
    r.COUNT = -1;
    r.CODE = "ABC";
    for (long long i : {-1LL, 3LL, 1LL << 40}) {
        EXPECT_FALSE(packedElement(r, &PackedProbe::ENDS, i).has_value()) << i;
        EXPECT_FALSE(setPackedElement(r, &PackedProbe::ENDS, i, 9)) << i;
    }
    ASSERT_TRUE(setPackedElement(r, &PackedProbe::ENDS, 2, 77));
    ASSERT_TRUE(setPackedElement(r, &PackedProbe::ENDS, 0, 11));
    EXPECT_EQ(packedElement(r, &PackedProbe::ENDS, 2), 77);
    EXPECT_EQ(byValue(r.ENDS[0]), 11);
    EXPECT_EQ(byValue(r.ENDS[1]), 0);
    EXPECT_EQ(byValue(r.COUNT), -1);
    EXPECT_EQ(r.CODE.view(), "ABC");
}

} // namespace
} // namespace tevo
