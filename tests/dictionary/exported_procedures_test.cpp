// The exported procedures found by name: a call reaches what is registered
// with the request its caller set and answers its response; a name with
// nothing registered (the library not loaded, or unloaded) calls nothing
// and answers 2 with the request cleared.
#include <gtest/gtest.h>

#include "dictionary/exported_procedures.h"
#include "dictionary/globals.h"

namespace tevo::testing {
namespace {

int calls = 0;
int requestSeen = -1;

void answersCompleted()
{
    ++calls;
    requestSeen = GlobalRequest;
    GlobalRequest = Request::None;
    GlobalResponse = Response::Completed;
}

void answersCancelled()
{
    ++calls;
    GlobalRequest = Request::None;
    GlobalResponse = Response::Cancelled;
}

struct ExportedProcedures : ::testing::Test {
    void SetUp() override { calls = 0; }
    void TearDown() override { unregisterExported("JobForm"); }
};

TEST_F(ExportedProcedures, ACallReachesWhatIsRegisteredUnderItsExactName)
{
    registerExported("JobForm", answersCompleted);
    EXPECT_EQ(findExported("JobForm"), answersCompleted);
    EXPECT_EQ(findExported("JOBFORM"), nullptr);
    GlobalRequest = Request::Change;
    EXPECT_EQ(callExported("JobForm"), Response::Completed);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(requestSeen, Request::Change);

    registerExported("JobForm", answersCancelled);   // replaces
    EXPECT_EQ(callExported("JobForm"), Response::Cancelled);
    EXPECT_EQ(calls, 2);
}

TEST_F(ExportedProcedures, WithNothingRegisteredNothingIsCalledAndTheAnswerIsTwo)
{
    registerExported("JobForm", answersCompleted);
    unregisterExported("JobForm");
    unregisterExported("NeverThere");
    for (const char *name : {"JobForm", "NeverThere"}) {
        SCOPED_TRACE(name);
        GlobalRequest = Request::Insert;
        GlobalResponse = Response::Completed;   // left by an earlier call
        EXPECT_EQ(callExported(name), Response::Cancelled);
        EXPECT_EQ(GlobalResponse, Response::Cancelled);
        EXPECT_EQ(GlobalRequest, Request::None);
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace tevo::testing
