// The dictionary on logical threads: every new thread gets its own
// managers and buffers, the shared settings buffers and the error manager
// the program gave at INIT; ending a thread kills its managers and closes
// its files and leaves every other thread's in use; the loading thread is
// set up once, by the start-up, and its managers end with it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/packed.h"
#include "tests/dictionary/session_fixture.h"

namespace tevo::testing {
namespace {

struct Threads : DictionarySession {
    ManualClock clock;
    std::unique_ptr<Scheduler> sched;

    void SetUp() override
    {
        DictionarySession::SetUp();
        sched = std::make_unique<Scheduler>(&clock);
    }
    void TearDown() override
    {
        sched.reset();
        DictionarySession::TearDown();
    }
};

TEST_F(Threads, ANewThreadHasItsOwnManagersAndSharesTheSettings)
{
    ErrorClass program;
    program.Init();
    tevobase::INIT(&program, nullptr);
    DictionaryAccess *outsideTrans = Access::Trans.get();
    TRN->SYSID = 500;
    SDT->CURRENTAPPERIOD = 7;
    GlobalRequest = Request::Select;

    bool ran = false;
    START([&] {
        ran = true;
        EXPECT_NE(Access::Trans.get(), outsideTrans);
        EXPECT_EQ(Access::Trans->Buffer(), reinterpret_cast<std::uint8_t *>(&*TRN));
        EXPECT_EQ(TRN->SYSID, 0);
        EXPECT_EQ(Access::SYSDATA->Buffer(), reinterpret_cast<std::uint8_t *>(&*SDT));
        EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 7);
        EXPECT_EQ(Access::Trans->Errors, &program);
        EXPECT_EQ(GlobalRequest, Request::None);
        EXPECT_TRUE(tevobase::ThreadErrorStatus.exists());

        ASSERT_EQ(Relate::Trans->Open(), Level::Benign);
        Access::Trans->ClearBuffer();
        TRN->SYSID = 1;
        ASSERT_EQ(Access::Trans->Insert(), Level::Benign);
        // left open: the thread's end closes it
    });
    ASSERT_TRUE(sched->run());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(nobodyHasOpen(FileId::Trans));
    EXPECT_TRUE(nobodyHasOpen(FileId::CUSTOMER));

    EXPECT_EQ(Access::Trans.get(), outsideTrans);
    EXPECT_EQ(TRN->SYSID, 500);
    EXPECT_EQ(GlobalRequest, Request::Select);
    ASSERT_EQ(Access::Trans->Open(), Level::Benign);
    EXPECT_EQ(Access::Trans->Records(), 1);
    Access::Trans->Close();
}

TEST_F(Threads, EndingOneThreadLeavesTheOthersManagers)
{
    auto first = [&] {
        ASSERT_EQ(Access::TERMS->Open(), Level::Benign);
        DictionaryAccess *mine = Access::TERMS.get();
        START([] {
            ASSERT_EQ(Access::TERMS->Open(), Level::Benign);
            Access::TERMS->ClearBuffer();
            TER->CODE = 30;
            TER->DESCRIPTION = "30 days";
            ASSERT_EQ(Access::TERMS->Insert(), Level::Benign);
        });
        nextEvent();   // the second thread runs and ends meanwhile
        EXPECT_EQ(Access::TERMS.get(), mine);
        EXPECT_TRUE(Access::TERMS->IsOpen());
        Access::TERMS->ClearBuffer();
        TER->CODE = 30;
        EXPECT_EQ(Access::TERMS->Fetch(TER->CodeKey.index), Level::Benign);
        EXPECT_EQ(TER->DESCRIPTION, "30 days");
    };
    int t = START(first);
    sched->runUntilIdle();
    POST(event::User, 0, t);
    ASSERT_TRUE(sched->run());
    EXPECT_TRUE(nobodyHasOpen(FileId::TERMS));
}

// The program's own shape: the library is loaded on the first logical
// thread, whose managers are the ones start-up built.
struct LoadedOnAThread : Threads {
    void load() override {}
};

TEST_F(LoadedOnAThread, TheLoadingThreadIsSetUpOnceAndItsManagersEndWithIt)
{
    DictionaryAccess *loaded = nullptr;
    START([&] {
        tevobase::LibraryStartup();
        tevobase::INIT(nullptr, nullptr);
        loaded = Access::Trans.get();
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(Relate::Trans->Open(), Level::Benign);
        tevobase::DictionaryThreadInit();   // as a start hook would: nothing
        EXPECT_EQ(Access::Trans.get(), loaded);
        EXPECT_TRUE(Access::Trans->IsOpen());

        int child = START([&] { EXPECT_NE(Access::Trans.get(), loaded); });
        waitUntil([&] { return !sched->alive(child); });
        EXPECT_EQ(Access::Trans.get(), loaded);
    });
    ASSERT_TRUE(sched->run());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Access::Trans.get(), nullptr);   // code outside has none of the thread's
    EXPECT_THROW(Relate::Trans->Open(), std::logic_error);
    EXPECT_TRUE(nobodyHasOpen(FileId::Trans));
    EXPECT_TRUE(nobodyHasOpen(FileId::NOMCOA));
}

} // namespace
} // namespace tevo::testing
