// Auto-numbered keys through the managers: TAX:SysIdKey, T2P:ByTagId and
// CUS:SysIdKey give each new record the number after the highest, when two
// logical threads prime at once and when two processes insert at once;
// priming writes nothing, so a cancelled insert leaves no record behind.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>

#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {
namespace {

struct Numbered {
    FileId file;
    void (*fill)(int i);        // distinct values for the file's other unique keys
    std::int32_t (*number)();   // the numbered field
};

const Numbered kNumbered[] = {
    {FileId::TaxRates,
     [](int i) {
         TAX->CODE = i;
         TAX->DESCRIPTION = "Rate " + std::to_string(i);
     },
     [] { return TAX->SYSID; }},
    {FileId::Tag2Prnt, [](int i) { T2P->SYSID = i; }, [] { return T2P->TAGID; }},
    {FileId::CUSTOMER,
     [](int i) {
         CUS->CODE = "V" + std::to_string(i);
         CUS->NAME = "Same name";
         CUS->CLASS = "V";
     },
     [] { return CUS->SYSID; }},
};

struct AutoNumbers : DictionarySession {
    // Primes, fills and inserts one record on this thread; its number, or
    // -1 when the insert failed.
    static std::int32_t add(const Numbered &n, int i)
    {
        DictionaryAccess &a = *accessOf(n.file);
        if (a.PrimeRecord() != Level::Benign)
            return -1;
        n.fill(i);
        return a.Insert() == Level::Benign ? n.number() : -1;
    }
    std::set<std::int32_t> numbersInFile(const Numbered &n)
    {
        DictionaryAccess &a = *accessOf(n.file);
        std::set<std::int32_t> out;
        EXPECT_EQ(a.Open(), Level::Benign);
        a.Set();
        while (a.Next() == Level::Benign)
            out.insert(n.number());
        a.Close();
        return out;
    }
};

TEST_F(AutoNumbers, TwoThreadsPrimingAtOnceGetTheNextNumbersEach)
{
    ManualClock clock;
    Scheduler sched(&clock);
    for (const Numbered &n : kNumbered) {
        SCOPED_TRACE(dictionaryFile(n.file).label());
        std::int32_t primedFirst = 0, first = 0, second = 0;
        int t = START([&] {
            DictionaryAccess &a = *accessOf(n.file);
            ASSERT_EQ(a.Open(), Level::Benign);
            ASSERT_EQ(a.PrimeRecord(), Level::Benign);
            primedFirst = n.number();
            START([&] {
                ASSERT_EQ(accessOf(n.file)->Open(), Level::Benign);
                second = add(n, 2);
            });
            nextEvent();   // the other thread primes and inserts meanwhile
            n.fill(1);
            EXPECT_EQ(a.Insert(), Level::Benign);
            first = n.number();
        });
        sched.runUntilIdle();
        POST(event::User, 0, t);
        ASSERT_TRUE(sched.run());
        EXPECT_EQ(primedFirst, 1);
        EXPECT_EQ(second, 1);
        EXPECT_EQ(first, 2);
        EXPECT_EQ(numbersInFile(n), (std::set<std::int32_t>{1, 2}));
    }
}

TEST_F(AutoNumbers, ACancelledInsertLeavesNothing)
{
    const Numbered &tax = kNumbered[0];
    ASSERT_EQ(Relate::TaxRates->Open(), Level::Benign);
    ASSERT_EQ(Access::TaxRates->PrimeRecord(), Level::Benign);
    EXPECT_EQ(TAX->SYSID, 1);
    EXPECT_EQ(Access::TaxRates->Records(), 0);
    Relate::TaxRates->CancelAutoInc();
    EXPECT_EQ(Access::TaxRates->Records(), 0);
    EXPECT_EQ(add(tax, 5), 1);
    Relate::TaxRates->Close();
}

TEST_F(AutoNumbers, TwoProcessesNeverShareANumber)
{
    constexpr int kEach = 15;
    // The tables exist before the fork, and the parent keeps no connection,
    // so the child shares nothing of the parent's.
    for (const Numbered &n : kNumbered) {
        RecordFile f(*ds, dictionaryFile(n.file).decl);
        ASSERT_TRUE(f.open().ok());
    }
    closeThreadConnections();

    auto addAll = [](int from) {
        int failures = 0;
        for (int i = 0; i < kEach; ++i)
            for (const Numbered &n : kNumbered) {
                DictionaryAccess &a = *accessOf(n.file);
                if (!a.IsOpen() && a.Open() != Level::Benign)
                    return 100;
                failures += add(n, from + i) < 0;
            }
        return failures;
    };
    pid_t child = fork();
    if (child == 0)
        _exit(addAll(1000));
    EXPECT_EQ(addAll(2000), 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const Numbered &n : kNumbered) {
        accessOf(n.file)->Close();
        std::set<std::int32_t> numbers = numbersInFile(n);
        EXPECT_EQ(numbers.size(), std::size_t(2 * kEach)) << dictionaryFile(n.file).label();
        EXPECT_EQ(*numbers.rbegin(), 2 * kEach) << dictionaryFile(n.file).label();
    }
}

} // namespace
} // namespace tevo::testing
