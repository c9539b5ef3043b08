// Evaluating the common filters (a field against a literal, UPPER of a
// field) must not touch the heap once warmed up: views filter every record
// they read. This program counts every allocation through operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "expr_fixture.h"
#include "runtime/expr/expr.h"

namespace {
std::atomic<long> allocations{0};

void *allocateCounted(std::size_t n, std::size_t align = 0) noexcept
{
    ++allocations;
    if (n == 0)
        n = 1;
    if (align <= alignof(std::max_align_t))
        return std::malloc(n);
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}

void *allocateCountedOrThrow(std::size_t n, std::size_t align = 0)
{
    if (void *p = allocateCounted(n, align))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Every form of the global operators is replaced, so every allocation is
// counted and every block is freed by the allocator that gave it. Left to
// the library, a form not replaced here (the nothrow new that
// std::stable_sort's buffer uses, say) would allocate through the address
// sanitizer's operator new and come back through this free: a mismatch.
void *operator new(std::size_t n) { return allocateCountedOrThrow(n); }
void *operator new[](std::size_t n) { return allocateCountedOrThrow(n); }
void *operator new(std::size_t n, std::align_val_t a) { return allocateCountedOrThrow(n, std::size_t(a)); }
void *operator new[](std::size_t n, std::align_val_t a) { return allocateCountedOrThrow(n, std::size_t(a)); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return allocateCounted(n); }
void *operator new[](std::size_t n, const std::nothrow_t &) noexcept { return allocateCounted(n); }
void *operator new(std::size_t n, std::align_val_t a, const std::nothrow_t &) noexcept
{
    return allocateCounted(n, std::size_t(a));
}
void *operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t &) noexcept
{
    return allocateCounted(n, std::size_t(a));
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }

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
