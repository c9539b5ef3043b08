// The shared globals: request and response codes, the per-thread request
// globals (0 on every new thread, never seen by another thread) and the
// process-wide ones that start blank.
#include <gtest/gtest.h>

#include "dictionary/globals.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

TEST(Globals, Codes)
{
    EXPECT_EQ(Request::Insert, 1);
    EXPECT_EQ(Request::Change, 2);
    EXPECT_EQ(Request::Delete, 3);
    EXPECT_EQ(Request::Select, 4);
    EXPECT_EQ(Request::View, 6);
    EXPECT_EQ(Request::SaveAndContinue, 7);
    EXPECT_EQ(Response::Completed, 1);
    EXPECT_EQ(Response::Cancelled, 2);
}

TEST(Globals, ProcessWideValuesStartBlank)
{
    EXPECT_EQ(CurrentUserId.view(), std::string(12, ' '));
    EXPECT_EQ(GLImportFilename.view(), std::string(255, ' '));
    EXPECT_EQ(PreviewReports, 0);
}

TEST(Globals, RequestsBelongToTheirThread)
{
    ManualClock clock;
    Scheduler sched{&clock};
    auto caller = [] {
        GlobalRequest = Request::Select;
        VCRRequest.get() = 3005;
        START([] {
            EXPECT_EQ(GlobalRequest, Request::None);
            EXPECT_EQ(GlobalResponse, Response::None);
            EXPECT_EQ(VCRRequest, 0);
            GlobalResponse = Response::Cancelled;
        });
        nextEvent();
        EXPECT_EQ(GlobalRequest, Request::Select);
        EXPECT_EQ(GlobalResponse, Response::None);
        EXPECT_EQ(VCRRequest, 3005);
    };
    int t = START(caller);
    sched.runUntilIdle();
    POST(event::User, 0, t);
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(GlobalRequest, Request::None);
}

} // namespace
} // namespace tevo
