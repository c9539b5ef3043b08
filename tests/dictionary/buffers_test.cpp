// Record buffers on logical threads: each thread has its own buffer of a
// per-thread file, made clear on first use and gone when the thread ends,
// while the buffers of SYSDATA, SYSNUMB and Central are one for all threads.
// The file table reaches the same buffers. No OS thread but the
// scheduler's reaches the shared ones.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "dictionary/dictionary.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/packed.h"

namespace tevo {
namespace {

struct Buffers : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
};

TEST_F(Buffers, ANewThreadHasItsOwnTransButSharesSysdata)
{
    TRN->SYSID = 0;
    std::vector<int> seen;
    auto frame = [&] {
        TRN->SYSID = 500;
        TRN->CUSTOMER = "FRAME";
        SDT->CURRENTAPPERIOD = 7;
        CEN->USERNAME = "Widgets Ltd";
        START([&] {
            // a clear buffer of its own, the shared settings as the frame left them
            seen.push_back(TRN->SYSID);
            EXPECT_EQ(TRN->CUSTOMER, "");
            EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 7);
            EXPECT_EQ(CEN->USERNAME, "Widgets Ltd");
            TRN->SYSID = 900;
            SDT->CURRENTAPPERIOD = 8;   // every thread sees this
        });
        nextEvent();   // the other thread runs and ends meanwhile
        seen.push_back(TRN->SYSID);
        EXPECT_EQ(TRN->CUSTOMER, "FRAME");
        EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 8);
    };
    int f = START(frame);
    sched.runUntilIdle();
    POST(event::User, 0, f);
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(seen, (std::vector<int>{0, 500}));
    EXPECT_EQ(TRN->SYSID, 0);   // code outside any thread has its own as well
    EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 8);
}

TEST_F(Buffers, TheFileTableReachesTheCurrentThreadsBuffer)
{
    const FileEntry &trans = dictionaryFile(FileId::Trans);
    const FileEntry &sysdata = dictionaryFile(FileId::SYSDATA);
    EXPECT_EQ(trans.buffer(), static_cast<void *>(&*TRN));
    void *outsideTrans = trans.buffer();
    START([&] {
        EXPECT_NE(trans.buffer(), outsideTrans);
        EXPECT_EQ(trans.buffer(), static_cast<void *>(&*TRN));
        EXPECT_EQ(sysdata.buffer(), static_cast<void *>(&*SDT));
    });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(sysdata.buffer(), static_cast<void *>(&*SDT));
}

TEST_F(Buffers, NoOtherOsThreadReachesTheSharedBuffers)
{
    SDT->CURRENTAPPERIOD = 5;
    bool refused = false;
    std::thread([&] {
        try {
            SDT->CURRENTAPPERIOD = 3;
        } catch (const std::logic_error &) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 5);
}

TEST_F(Buffers, AnAttachedOsThreadHasNoRecordBuffersEither)
{
    SDT->CURRENTAPPERIOD = 5;
    int refusals = 0;
    std::thread([&] {
        ForeignThread attached;
        for (auto touch : {+[] { SDT->CURRENTAPPERIOD = 3; }, +[] { (void)&*TRN; }}) {
            try {
                touch();
            } catch (const std::logic_error &) {
                ++refusals;
            }
        }
    }).join();
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 5);
}

} // namespace
} // namespace tevo
