// The automation host over the recording object: calls by name through
// the meta-object system, handles and their references, objects that
// cannot be made, calls from several OS threads at once and a call that
// outlives its time limit.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/hosted/automation_path.h"
#include "runtime/qt/qt_automation_host.h"
#include "runtime/threads/scheduler.h"
#include "support/automation/recording_automation.h"
#include "runtime/support/qt_application.h"

namespace tevo {
namespace {

using testing::RecordingAutomation;

// The tests drive an AutomationHost from outside its thread and check two things: the answers that
// get, set, call and release return, and the log that the recording objects write. A host is
// created with ProgIDs, waited on until ready or ended, and then used through the handle from
// object(0). The log is shared by the whole program, so SetUp clears it, and the tests count on
// the first object made afterwards being called Recording1. Failures come back as answer texts
// from get and as false from the other calls.
struct AutomationHostTest : ::testing::Test {
    void SetUp() override
    {
        RecordingAutomation::registerProgIds();
        RecordingAutomation::clearLog();
    }
    static bool logged(const std::string &line)
    {
        // Taken once into a local, so that both iterators belong to the same snapshot even if the
        // host's thread logs meanwhile.
        const auto log = RecordingAutomation::log();
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

TEST_F(AutomationHostTest, ReadsWritesAndCallsByName)
{
    // The trailing blanks are deliberate: a padded ProgID must still find its class.
    AutomationHost host({"Tevo.Recording  "}, false);
    ASSERT_TRUE(host.waitReady(kWaitForever));
    ASSERT_TRUE(host.ready());
    EXPECT_NE(host.thread(), 0);
    const long o = host.object(0);
    ASSERT_NE(o, 0);

    EXPECT_TRUE(host.set(o, "Text", "Hello"));
    EXPECT_TRUE(host.set(o, "count", "12"));   // names fall back to any case
    EXPECT_TRUE(host.set(o, "Amount", "2.5"));
    EXPECT_TRUE(host.set(o, "Flag", "1"));
    // A refused write must leave the old value: the table below still reads Count as 12.
    EXPECT_FALSE(host.set(o, "Count", "twelve"));
    EXPECT_FALSE(host.set(o, "Name", "read only"));
    EXPECT_FALSE(host.set(o, "Nothing", "x"));

    // The first rows read back what the set calls above wrote, so they depend on running after
    // them. The failing rows separate a member that cannot be read (kReadFailed) from a handle
    // that stands for nothing (kNoObject).
    struct Case {
        const char *path;
        std::string answer;
    } cases[] = {
        {"Text", "Hello"},
        {"Count", "12"},
        {"Amount", "2.5"},
        {"Flag", "1"},
        {"Add(2, 3)", "5"},
        {"Add(\"7\", 1)", "8"},
        {"Echo(\"say \"\"hi\"\"\")", "say \"hi\""},
        {"Echo(42)", "42"},
        {"Kid.Name", "Recording1.Kid"},
        {"Note(\"a\", \"b\")", ""},
        {"Add(1)", std::string(automation::kReadFailed)},        // no such argument count
        {"Add(\"x\", 1)", std::string(automation::kReadFailed)},  // not a number
        {"Nothing", std::string(automation::kReadFailed)},
        {"Text.Name", std::string(automation::kReadFailed)},     // a text is no object
        {"Echo(", std::string(automation::kReadFailed)},
        {"`999.Name", std::string(automation::kNoObject)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host.get(o, c.path), c.answer);
    }
    // A root handle that was never given out fails in the same way as an unknown handle inside the
    // path.
    EXPECT_EQ(host.get(o + 100, "Text"), automation::kNoObject);
    EXPECT_TRUE(host.call(o, "Note(\"x\", \"y\")"));
    EXPECT_FALSE(host.call(o, "Missing()"));
    EXPECT_TRUE(logged("Recording1: Note(x, y)"));
    EXPECT_TRUE(logged("Recording1: set Text=Hello"));
}

TEST_F(AutomationHostTest, ObjectResultsAreHandlesKeptByReference)
{
    AutomationHost host({"Tevo.Recording"}, false);
    ASSERT_TRUE(host.waitReady(kWaitForever));
    const long o = host.object(0);

    // The same object answers the same handle, one reference more.
    const std::string kid = host.get(o, "Kid");
    ASSERT_TRUE(automationHandleOf(kid));
    // This read takes a second reference, so of the three releases below the first leaves the
    // handle usable, the second ends it and the third fails. Reading Name through the handle
    // answers a text and takes no reference.
    EXPECT_EQ(host.get(o, "Kid"), kid);
    EXPECT_EQ(host.get(o, kid + ".Name"), "Recording1.Kid");
    EXPECT_TRUE(host.release(kid));
    EXPECT_EQ(host.get(o, kid + ".Name"), "Recording1.Kid");
    EXPECT_TRUE(host.release(kid));
    EXPECT_EQ(host.get(o, kid + ".Name"), automation::kNoObject);
    EXPECT_FALSE(host.release(kid));
    // Its parent owns it: forgotten, not destroyed.
    EXPECT_FALSE(logged("Recording1.Kid: destroyed"));

    // An object answered without a parent is the host's: destroyed with
    // its last reference.
    const std::string item = host.get(o, "Item(\"a\")");
    ASSERT_TRUE(automationHandleOf(item));
    // The number of a released handle is not given to the next object, so a stale handle text
    // cannot reach a different one.
    EXPECT_NE(item, kid);
    EXPECT_EQ(host.get(o, item + ".Add(1, 1)"), "2");
    EXPECT_TRUE(host.release(item));
    EXPECT_TRUE(logged("Recording1.a: destroyed"));

    // Objects passed on the way, or answered to a call, are not kept.
    EXPECT_EQ(host.get(o, "Item(\"b\").Name"), "Recording1.b");
    EXPECT_TRUE(logged("Recording1.b: destroyed"));
    EXPECT_TRUE(host.call(o, "Item(\"c\")"));
    EXPECT_TRUE(logged("Recording1.c: destroyed"));

    // The object made by ProgID is never released.
    EXPECT_EQ(host.get(o, "Self()"), automationHandleText(o));
    // Both releases succeed, yet the object still answers afterwards. Text is empty because
    // nothing was written to it in this test.
    EXPECT_TRUE(host.release(automationHandleText(o)));
    EXPECT_TRUE(host.release(automationHandleText(o)));
    EXPECT_EQ(host.get(o, "Text"), "");
}

TEST_F(AutomationHostTest, AnObjectThatCannotBeMadeEndsTheThreadAfterTryingTheRest)
{
    {
        // The second ProgID refuses, but the third is still tried. What was made is then destroyed
        // in reverse order, Recording2 before Recording1.
        AutomationHost host({"Tevo.Recording", "Tevo.Refusing", "Tevo.Recording"}, false);
        ASSERT_TRUE(host.waitEnded(kWaitForever));
        EXPECT_TRUE(host.failed());
        EXPECT_FALSE(host.ready());
        EXPECT_EQ(host.thread(), 0);
        EXPECT_EQ(host.object(0), 0);
        // Once the thread has ended, a call fails at once with kReadFailed, even for a handle
        // number that might have been valid.
        EXPECT_EQ(host.get(1, "Text"), automation::kReadFailed);
        const std::vector<std::string> expected{"Recording1: made", "Refusing: refused", "Recording2: made",
                                                "Recording2: destroyed", "Recording1: destroyed"};
        // Compared while the host variable still exists, so the destruction entries come from the
        // thread's end and not from the host's destructor.
        EXPECT_EQ(RecordingAutomation::log(), expected);
    }
    AutomationHost unknown({"No.Such.Class"}, false);
    ASSERT_TRUE(unknown.waitEnded(kWaitForever));
    EXPECT_TRUE(unknown.failed());
}

TEST_F(AutomationHostTest, CallsFromSeveralThreadsAreServedOneAtATime)
{
    for (int round = 0; round < 5; ++round) {
        RecordingAutomation::clearLog();
        AutomationHost host({"Tevo.Recording"}, false);
        ASSERT_TRUE(host.waitReady(kWaitForever));
        const long o = host.object(0);
        std::vector<std::thread> callers;
        std::atomic<int> answered{0};
        for (int t = 0; t < 4; ++t)
            callers.emplace_back([&, t] {
                // Every thread asks for different sums, so an answer delivered to the wrong caller
                // would usually show: thread 3 with i = 9 expects 12. With 4 threads of 10 calls
                // each, 40 answers must match.
                for (int i = 0; i < 10; ++i)
                    if (host.get(o, "Add(" + std::to_string(t) + ", " + std::to_string(i) + ")") ==
                        std::to_string(t + i) && host.call(o, "Busy(0)"))
                        ++answered;
            });
        for (auto &c : callers)
            c.join();
        EXPECT_EQ(answered, 40);
        // Four callers compete, but no two calls may ever have been inside the object at the same
        // moment.
        EXPECT_EQ(RecordingAutomation::mostAtOnce(), 1);
    }
}

TEST_F(AutomationHostTest, ACallThatRunsOutOfTimeFailsAndItsLateResultIsDropped)
{
    AutomationHost host({"Tevo.Recording"}, false);
    ASSERT_TRUE(host.waitReady(kWaitForever));
    const long o = host.object(0);
    // The limit of 5 passes while Hang(100) is still running, so the caller gets the failure
    // answer without waiting for the call to finish.
    EXPECT_EQ(host.get(o, "Hang(100)", 5), automation::kReadFailed);
    // The next call waits behind the hung one and gets its own answer.
    EXPECT_EQ(host.get(o, "Add(2, 2)", kWaitForever), "4");
    // Running out of time does not undo the call: the object did receive it.
    EXPECT_TRUE(logged("Recording1: Hang(100)"));
}

TEST_F(AutomationHostTest, StoppingEndsTheThreadAndDestroysItsObjects)
{
    AutomationHost host({"Tevo.Recording"}, true);
    ASSERT_TRUE(host.waitReady(kWaitForever));
    const long o = host.object(0);
    // Handle numbers are given out in sequence, so the first object after the root gets o + 1. It
    // is never released here, which leaves its destruction to the stopping host.
    EXPECT_EQ(host.get(o, "Item(\"kept\")"), automationHandleText(o + 1));
    host.stop();
    // The log may be checked for the destroyed objects only after the thread has ended.
    ASSERT_TRUE(host.waitEnded(kWaitForever));
    EXPECT_EQ(host.thread(), 0);
    EXPECT_EQ(host.get(o, "Text"), automation::kReadFailed);
    EXPECT_TRUE(logged("Recording1.kept: destroyed"));
    EXPECT_TRUE(logged("Recording1: destroyed"));
}

TEST_F(AutomationHostTest, CallsArrivingWhileTheHostStopsAllGetAnAnswer)
{
    for (int round = 0; round < 20; ++round) {
        // Held by pointer so that the host can be destroyed inside the round, after its callers
        // are joined.
        auto host = std::make_unique<AutomationHost>(std::vector<std::string>{"Tevo.Recording"}, false);
        ASSERT_TRUE(host->waitReady(kWaitForever));
        const long o = host->object(0);
        std::atomic<bool> go{false};
        std::atomic<int> answers{0};
        std::vector<std::thread> callers;
        for (int t = 0; t < 3; ++t)
            callers.emplace_back([&] {
                // Spinning on the flag lets the callers start together, as close as possible to
                // the stop() below.
                while (!go) {
                }
                for (int i = 0; i < 50; ++i) {
                    const std::string a = host->get(o, "Add(1, 1)", kWaitForever);
                    // Either answer is right, depending on whether the call came before or after
                    // the stop. What counts is that each call returns: 3 threads of 50 calls make
                    // 150, and a forgotten call would wait forever and hang the join.
                    if (a == "2" || a == automation::kReadFailed)
                        ++answers;
                }
            });
        go = true;
        host->stop();
        for (auto &c : callers)
            c.join();
        EXPECT_EQ(answers, 150);
        EXPECT_TRUE(host->waitEnded(kWaitForever));
        host.reset();
        // The log is not cleared between rounds, so the object numbers run on: round 0 makes
        // Recording1 and round 19 makes Recording20.
        EXPECT_TRUE(logged("Recording" + std::to_string(round + 1) + ": destroyed"));
    }
}

} // namespace
} // namespace tevo
