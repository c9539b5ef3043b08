// Evaluating the common filters (a field against a literal, UPPER of a
// field) must not touch the heap once warmed up: views filter every record
// they read. This program counts every allocation through operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "expr_fixture.h"
#include "runtime/expr.h"

namespace {
std::atomic<long> allocations{0};
}

void *operator new(std::size_t n)
{
    ++allocations;
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace tevo {
namespace {

TEST(ExpressionHeap, CommonFiltersEvaluateWithoutAllocating)
{
    testing::FilterFixture fx;
    const char *filters[] = {
        "UPPER(CUS:Name) = 'SMITH THE LONG-NAMED CUSTOMER'",
        "(JOB:Income <= 1500) AND QTY > 100",
        "upper(TRN:Source) = upper(Payables) and upper(TRN:Customer) = upper(CUS:Code)",
        "( MATCH(upper(NAME) , 'AB*'))",
        "INSTRING('SMI',UPPER(CUS:NAME),1,1) <> 0",
        "RATE > 0.05",
    };
    for (const char *text : filters) {
        Expression e;
        ASSERT_TRUE(e.compile(text, fx.names)) << text << ": " << e.error().message;
        for (std::size_t r = 0; r < fx.records.size(); ++r) {
            fx.load(r);
            (void)e.test();
        }
        const long before = allocations.load();
        for (int round = 0; round < 100; ++round)
            for (std::size_t r = 0; r < fx.records.size(); ++r) {
                fx.load(r);
                (void)e.test();
            }
        EXPECT_EQ(allocations.load() - before, 0) << text;
    }
}

} // namespace
} // namespace tevo
