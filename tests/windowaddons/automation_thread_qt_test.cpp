// WFXCVRPGType over the recording automation object and "Tevo.IniFile":
// Init with blank, missing and failing names, every operation with and
// without a host thread, the failure answers in any case, handles and their
// releases, indexes outside 1 to 5, the debug-mode messages, calls from
// logical threads and a worker at once, a hung call, the limits of Init and
// Kill, and the host's traces in debug mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "runtime/dialogs/dialogs.h"
#include "runtime/dialogs/script.h"
#include "runtime/hosted/automation_path.h"
#include "runtime/system/trace.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/scratch_home.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"
#include "support/automation/recording_automation.h"
#include "windowaddons/automation_thread.h"

namespace tevo {
namespace {

using testing::RecordingAutomation;

// The timer matters here: its events show that another logical thread keeps running while callers
// wait for the host.
const WindowDefRegistration otherWindowDef("tevotest$automation", {
    .label = "P1$OTHER",
    .caption = "Other",
    .at = {0, 0, 100, 40},
    .timer = 1,
});

struct AutomationThread : ::testing::Test {
    // A problem the presenter reports, such as an unexpected message, fails the test at the moment
    // it happens. TearDown then asks for the collected problems once more, which also catches what
    // only shows at the end.
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    // Shared by most tests, and one test may call Init on it several times in a row, each time
    // after a Kill. Tests that must control the moment of destruction make their own on the heap.
    WFXCVRPGType ole;
    CString<64> object;

    void SetUp() override
    {
        RecordingAutomation::registerProgIds();
        // Clearing the log also starts the numbering of recorded objects again, which is why each
        // round of a repeated test can expect Recording1.
        RecordingAutomation::clearLog();
        installDialogPresenter(script);
    }
    void TearDown() override
    {
        // The presenter is taken out before its problems are read, so nothing can be added to them
        // afterwards.
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
    }
    static std::vector<std::string> log() { return RecordingAutomation::log(); }
    // Wants the whole line to match, unlike traced(), which looks for a part of one.
    static bool logged(const std::string &line)
    {
        const auto l = log();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    // Opens the gate when a test ends early, so that no destructor waits on
    // a stalled host for ever.
    struct OpenGateAtEnd {
        ~OpenGateAtEnd() { RecordingAutomation::openGate(); }
    };
    // Destroys a class whose host is held at the gate while another thread
    // opens it: the destructor must wait for the host's end.
    static void destroyWhileTheGateOpens(std::unique_ptr<WFXCVRPGType> &held)
    {
        // The destructor blocks the calling thread until the host has ended, so the gate must be
        // opened from another one. It does not matter which comes first: an open gate just means
        // less waiting.
        std::thread opener([] { RecordingAutomation::openGate(); });
        held.reset();
        opener.join();
    }
    static bool traced(const TraceCapture &traces, const std::string &part)
    {
        const auto lines = traces.lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string &l) { return l.find(part) != std::string::npos; });
    }
    // The messages shown so far as "caption|text".
    std::vector<std::string> shown() const
    {
        // Caption and text are joined into one string, so a plain comparison of lists checks
        // wording, captions and order together.
        std::vector<std::string> out;
        for (const auto &r : script->shown())
            out.push_back(r.title + "|" + r.message.text);
        return out;
    }
};

TEST_F(AutomationThread, ABlankFirstNameHostsNothingAndAnswersAtOnce)
{
    // A blank first name is no failure. Init answers 0 and a host thread runs, but it holds no
    // object, so reads give an empty string and a set gives 3.
    ASSERT_EQ(ole.Init("", 0), 0);
    EXPECT_NE(ole.OleThread.load(), 0);
    EXPECT_EQ(ole.CreateAbort.load(), 0);
    for (const auto &f : ole.OleFeq)
        EXPECT_EQ(f.load(), 0);
    EXPECT_EQ(ole.GetProp("Text", 1), "");
    EXPECT_EQ(ole.SetProp("Text", "x", 1), 3);
    EXPECT_TRUE(log().empty());
    ole.Kill();
    EXPECT_EQ(ole.OleThread.load(), 0);
}

TEST_F(AutomationThread, NamesAfterAGapAreNotHosted)
{
    // The names are hosted in order up to the first blank one. The third is still stored in ProgId
    // but gets no object, and the log shows a single one made.
    ASSERT_EQ(ole.Init("Tevo.Recording", 0, "", "Tevo.Recording"), 0);
    EXPECT_NE(ole.OleFeq[0].load(), 0);
    EXPECT_EQ(ole.OleFeq[2].load(), 0);
    EXPECT_EQ(ole.ProgId[2].str(), "Tevo.Recording");
    EXPECT_EQ(log(), std::vector<std::string>{"Recording1: made"});
    ole.Kill();
    EXPECT_EQ(log().back(), "Recording1: destroyed");
    EXPECT_EQ(ole.OleFeq[0].load(), 0);
}

TEST_F(AutomationThread, ASecondNameThatFailsStillMakesTheThirdAndEndsTheThreadFirst)
{
    // Repeated because an ended thread still touching the destroyed class would be a matter of
    // timing and might not show in a single round.
    for (int round = 0; round < 5; ++round) {
        RecordingAutomation::clearLog();
        auto failing = std::make_unique<WFXCVRPGType>();
        // One refusal makes the whole Init answer 3, yet the names behind it are still tried. The
        // log shows the third object made after the refusal, then both destroyed in reverse order
        // before Init returns.
        EXPECT_EQ(failing->Init("Tevo.Recording", 0, "Tevo.Refusing", "Tevo.Recording"), 3);
        EXPECT_EQ(failing->CreateAbort.load(), 1);
        EXPECT_EQ(failing->OleThread.load(), 0);
        // Everything the thread made is gone by the time Init answers.
        const std::vector<std::string> expected{"Recording1: made", "Refusing: refused", "Recording2: made",
                                                "Recording2: destroyed", "Recording1: destroyed"};
        EXPECT_EQ(log(), expected);
        // Gone at once: the ended thread has nothing left to reach in it.
        failing.reset();
        EXPECT_EQ(log(), expected);
    }
}

TEST_F(AutomationThread, InitGivesUpAfterItsLimitAndTheDestructorWaitsForTheThread)
{
    TraceCapture traces;
    auto stalled = std::make_unique<WFXCVRPGType>();
    // Declared after the class it protects, so it is destroyed first. When a test ends early the
    // gate opens before the class's destructor starts to wait.
    OpenGateAtEnd openOnFailure;
    // The host thread is held at the gate while it makes the object, so Init runs into its limit
    // and gives the same answer as for a refused name.
    EXPECT_EQ(stalled->Init("Tevo.Stalling", 0), 3);
    EXPECT_EQ(stalled->CreateAbort.load(), 1);
    // The number is cleared although the thread still exists. Later calls take the class for one
    // without a host, and only the destructor still waits for the thread.
    EXPECT_EQ(stalled->OleThread.load(), 0);
    EXPECT_TRUE(traced(traces, "did not answer within 30 seconds"));
    EXPECT_EQ(stalled->GetProp("Text", 1), "");
    stalled->Kill();   // nothing to end: Init handed the thread on
    // Shows that the thread is still held at the gate at this point, so the destructor below
    // really has something to wait for.
    EXPECT_FALSE(logged("Stalled: made"));
    destroyWhileTheGateOpens(stalled);
    // The thread made its object, saw it was asked to end and destroyed it.
    EXPECT_TRUE(logged("Stalled: destroyed"));
}

TEST_F(AutomationThread, KillWaitsItsLimitForAHungCallAndTheDestructorWaitsOn)
{
    TraceCapture traces;
    auto hung = std::make_unique<WFXCVRPGType>();
    OpenGateAtEnd openOnFailure;
    ASSERT_EQ(hung->Init("Tevo.Recording", 0), 0);
    // Shortened so that the stalled call is given up soon. Kill has a limit of its own, the ten
    // seconds named in the trace.
    hung->CallTimeout = 10;
    hung->CallMethod("Stall()", 1);   // runs out; the host thread stays in it
    hung->Kill();
    // After the limit Kill clears the thread number and the object entries while the thread goes
    // on. The log then shows the call entered but the object not destroyed, which happens only
    // after the gate opens.
    EXPECT_EQ(hung->OleThread.load(), 0);
    EXPECT_EQ(hung->OleFeq[0].load(), 0);
    EXPECT_TRUE(traced(traces, "has not ended after 10 seconds"));
    EXPECT_TRUE(logged("Recording1: Stall()"));
    EXPECT_FALSE(logged("Recording1: destroyed"));
    destroyWhileTheGateOpens(hung);
    EXPECT_TRUE(logged("Recording1: destroyed"));
}

TEST_F(AutomationThread, WithoutAHostThreadNothingIsCalled)
{
    // Runs in two states, before any Init and after a Kill, which must behave alike.
    auto everyOperation = [&] {
        // Text in the form of a real handle, so the refusal comes from the absent host and not
        // from the text. It has to be set again below because a failed GetObj clears it.
        object = "`1";
        ole.CallMethod("Note(\"a\", \"b\")", 1);
        EXPECT_EQ(ole.GetProp("Text", 1), "");
        EXPECT_EQ(ole.SetProp("Text", "x", 1), 3);
        EXPECT_EQ(ole.GetObj("Kid", object, 1), 3);
        EXPECT_EQ(object.str(), "");
        object = "`1";
        EXPECT_EQ(ole.CallObj(object, "Name", 1), "");
        // The string is cleared even though there is nothing to release, so a caller never goes on
        // holding a stale handle.
        ole.ReleaseObj(object, 1, 1);
        EXPECT_EQ(object.str(), "");
    };
    ole.Kill();   // never started: returns at once
    everyOperation();
    ASSERT_EQ(ole.Init("Tevo.Recording", 0), 0);
    ole.Kill();
    // Drops the lines of making and destroying the object, so the empty log below speaks only for
    // the operations.
    RecordingAutomation::clearLog();
    everyOperation();   // ended
    EXPECT_TRUE(log().empty());
}

TEST_F(AutomationThread, IndexesOutsideOneToFiveOrWithoutAnObjectCallNothing)
{
    ASSERT_EQ(ole.Init("Tevo.Recording", 0), 0);
    ASSERT_EQ(ole.GetObj("Kid", object, 1), 0);
    const std::string kid = object.str();
    RecordingAutomation::clearLog();
    // 2 lies within the range but has no object behind it; 0, 6 and -1 lie outside. All four must
    // be turned down alike.
    for (long index : {0L, 2L, 6L, -1L}) {
        SCOPED_TRACE(index);
        ole.CallMethod("Note(\"a\", \"b\")", index);
        EXPECT_EQ(ole.GetProp("Text", index), "");
        // The index is checked even when the path starts with a valid handle of its own, so a good
        // handle cannot make up for a bad index.
        EXPECT_EQ(ole.GetProp(kid + ".Name", index), "");
        EXPECT_EQ(ole.SetProp("Text", "x", index), 3);
        object = "junk";
        EXPECT_EQ(ole.GetObj("Kid", object, index), 3);
        EXPECT_EQ(object.str(), "");
        object = kid;
        EXPECT_EQ(ole.CallObj(object, "Name", index), "");
        // With a bad index the caller's string is cleared, but the five references are not given
        // up. The last check of the test reaches the object through the saved handle to prove it.
        ole.ReleaseObj(object, 5, index);
        EXPECT_EQ(object.str(), "");
    }
    EXPECT_TRUE(log().empty());
    object = kid;
    EXPECT_EQ(ole.CallObj(object, "Name", 1), "Recording1.Kid");
}

TEST_F(AutomationThread, EveryOperationReachesTheObject)
{
    ASSERT_EQ(ole.Init("Tevo.Recording", 0), 0);
    RecordingAutomation::clearLog();
    // Blanks after a property name are dropped, while those after a value belong to it: "Hello "
    // comes back with its blank.
    EXPECT_EQ(ole.SetProp("Text   ", "Hello ", 1), 0);
    EXPECT_EQ(ole.GetProp("Text  ", 1), "Hello ");
    // Count takes only numbers. The refused set answers 3 and leaves no line in the expected log.
    EXPECT_EQ(ole.SetProp("Count", "not a number", 1), 3);
    ole.CallMethod("Note(\"a\", 2)  ", 1);
    EXPECT_EQ(ole.GetProp("Add(40, 2)", 1), "42");
    // The answer is cut to kPropSize on its way back. The object itself received all 2100
    // characters, as the log shows.
    EXPECT_EQ(ole.GetProp(std::string("Echo(\"") + std::string(2100, 'x') + "\")", 1).size(),
              WFXCVRPGType::kPropSize);
    ASSERT_EQ(ole.GetObj("Item(\"a\")", object, 1), 0);
    EXPECT_EQ(ole.CallObj(object, "Echo(\"via the item\")  ", 1), "via the item");
    object = "Item";   // no handle: nothing called
    EXPECT_EQ(ole.CallObj(object, "Name", 1), "");
    const std::vector<std::string> expected{
        "Recording1: set Text=Hello ", "Recording1: read Text", "Recording1: Note(a, 2)", "Recording1: Add(40, 2)",
        "Recording1: Echo(" + std::string(2100, 'x') + ")", "Recording1: Item(a)", "Recording1.a: made",
        "Recording1.a: Echo(via the item)"};
    EXPECT_EQ(log(), expected);
}

TEST_F(AutomationThread, TheFailureAnswersCountInAnyCaseOfLetters)
{
    ASSERT_EQ(ole.Init("Tevo.Recording", 0), 0);
    // Each text is stored as an ordinary property value and read back, so the class takes it for a
    // failure by its wording alone. "No Ole  " shows that trailing blanks do not count either.
    for (const char *answer : {"NO OLE", "no ole", "No Ole  ", "GETPROPERTYFAILED", "GetPropertyFailed"}) {
        SCOPED_TRACE(answer);
        ASSERT_EQ(ole.SetProp("Text", answer, 1), 0);
        EXPECT_EQ(ole.GetProp("Text", 1), "");
        object = "junk";
        EXPECT_EQ(ole.GetObj("Text", object, 1), 3);
        EXPECT_EQ(object.str(), "");
    }
    // Anything else that is no handle stays in the string outside debug mode.
    ASSERT_EQ(ole.SetProp("Text", "NO OLE HERE", 1), 0);
    // The whole text has to match. An answer that merely begins with NO OLE is a normal value.
    EXPECT_EQ(ole.GetProp("Text", 1), "NO OLE HERE");
    EXPECT_EQ(ole.GetObj("Text", object, 1), 3);
    EXPECT_EQ(object.str(), "NO OLE HERE");
}

TEST_F(AutomationThread, HandlesAreReleasedByCount)
{
    ASSERT_EQ(ole.Init("Tevo.Recording", 0), 0);
    CString<64> again;
    ASSERT_EQ(ole.GetObj("Kid", object, 1), 0);
    ASSERT_EQ(ole.GetObj("Kid", again, 1), 0);
    // Asking twice for the same object gives the same handle and raises its count to two.
    EXPECT_EQ(object.str(), again.str());
    const std::string kid = object.str();

    ole.ReleaseObj(object, 0, 1);   // releases nothing, clears the string
    EXPECT_EQ(object.str(), "");
    // Takes the count from two to one, so the handle still works. The next release takes it to
    // zero, and the same text then answers kNoObject.
    ole.ReleaseObj(again, 1, 1);
    object = kid;
    EXPECT_EQ(ole.CallObj(object, "Name", 1), "Recording1.Kid");
    ole.ReleaseObj(object, 1, 1);
    object = kid;
    EXPECT_EQ(ole.CallObj(object, "Name", 1), automation::kNoObject);

    // Three references released by a count of five: the rest is nothing,
    // and an object with a parent is only forgotten.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(ole.GetObj("Kid", object, 1), 0) << i;
    const std::string third = object.str();
    // Three references are held and five are released; the surplus two have no effect.
    ole.ReleaseObj(object, 5, 1);
    object = third;
    EXPECT_EQ(ole.CallObj(object, "Name", 1), automation::kNoObject);
    // Kid belongs to its parent, so the host forgets the handle but does not destroy the object.
    // The Item objects below have no such owner and are destroyed with their last reference.
    EXPECT_NE(log().back(), "Recording1.Kid: destroyed");

    // An object the host owns goes with its last reference.
    ASSERT_EQ(ole.GetObj("Item(\"y\")", object, 1), 0);
    ole.ReleaseObj(object, 5, 1);
    EXPECT_EQ(log().back(), "Recording1.y: destroyed");

    // A handle the caller's string cannot hold fails and is not kept.
    CString<2> tiny;
    // The string has no room for a backtick and a number. The object has already been made by
    // then, so it must be released again, or nobody could ever reach it to do so.
    EXPECT_EQ(ole.GetObj("Item(\"z\")", tiny, 1), 3);
    EXPECT_EQ(tiny.str(), "");
    EXPECT_EQ(log().back(), "Recording1.z: destroyed");

    // The largest count costs no more than the references there are, and
    // the object made by ProgID keeps its own.
    object = automationHandleText(ole.OleFeq[0]);
    // The release has to stop at the references that exist: counting down from LONG_MAX one by one
    // would hold up the host.
    ole.ReleaseObj(object, LONG_MAX, 1);
    EXPECT_EQ(object.str(), "");
    ASSERT_EQ(ole.GetObj("Kid", object, 1), 0);
    ole.ReleaseObj(object, LONG_MAX, 1);
    // Still answers after Kid's handle was released to the last: the path starts at the first
    // object, which kept its own reference through the release above.
    EXPECT_EQ(ole.GetProp("Kid.Name", 1), "Recording1.Kid");
}

TEST_F(AutomationThread, InDebugModeTheHostTracesEachObjectItMakesAndEachCall)
{
    // The same calls run with debug mode off and on. Off, the expected list stays empty, so a
    // single stray trace line fails the test.
    for (std::uint8_t debug : {0, 1}) {
        SCOPED_TRACE(int(debug));
        TraceCapture traces;
        ASSERT_EQ(ole.Init("Tevo.Recording", debug), 0);
        // Built only after Init, since the thread number in the prefix is given there.
        const std::string host = "automation host " + std::to_string(ole.OleThread) + ": ";
        EXPECT_EQ(ole.SetProp("Text", "x", 1), 0);
        EXPECT_EQ(ole.GetProp("Text", 1), "x");
        ole.CallMethod("Note(\"a\", 2)", 1);
        ASSERT_EQ(ole.GetObj("Kid", object, 1), 0);
        // Only one reference is held, yet the trace shows x2: it gives the count that was asked
        // for, not the number released.
        ole.ReleaseObj(object, 2, 1);
        ole.Kill();
        std::vector<std::string> expected;
        if (debug)
            for (const char *line : {"made Tevo.Recording as `1", "set Text on `1 to x", "get Text on `1 -> x",
                                     "call Note(\"a\", 2) on `1", "get Kid on `1 -> `2", "release `2 x2"})
                expected.push_back(host + line);
        // Compared as a whole list, which also proves that Kill adds no line of its own.
        EXPECT_EQ(traces.lines(), expected);
    }
}

TEST_F(AutomationThread, DebugModeShowsEachFailureWithItsTextAndCaption)
{
    // Listed in the order of the calls below, the first three before Init. Captions are compared
    // exactly, so the differences in case and the blank one matter.
    const std::vector<std::pair<std::string, std::string>> messages{
        {"fatal error", "No OLE for call method on Note(\"a\", \"b\")"},
        {"fatal error", "No OLE for Get Prop on Text"},
        {"", "Ole Thread Not started - Get Obj Failed"},
        {"Fatal Error", "No OLE Automation Interface returned for getpropText"},
        {"Fatal Error", "Get Property Failed on Nothing"},
        {"Fatal Error", "No OLE Automation Interface returned for Text"},
        {"Fatal Error", "Get Property Failed on Nothing"},
        {"Fatal Error", "Get Object Failed on Count"},
    };
    std::vector<std::string> expected;
    for (const auto &[caption, text] : messages) {
        // Announced before any call is made, because a message the presenter does not expect
        // counts as a problem.
        script->expectMessage(text, button::Ok, caption);
        expected.push_back(caption + "|" + text);
    }

    // Set by hand because these calls come before Init, which is what otherwise sets the mode.
    ole.DebugMode = 1;
    ole.CallMethod("Note(\"a\", \"b\")  ", 1);
    EXPECT_EQ(ole.GetProp("Text  ", 1), "");
    EXPECT_EQ(ole.GetObj("Kid", object, 1), 3);

    ASSERT_EQ(ole.Init("Tevo.Recording", 1), 0);
    ASSERT_EQ(ole.SetProp("Text", "No Ole", 1), 0);
    ASSERT_EQ(ole.SetProp("Count", "7", 1), 0);
    EXPECT_EQ(ole.GetProp("Text", 1), "");
    EXPECT_EQ(ole.GetProp("Nothing", 1), "");
    object = "junk";
    EXPECT_EQ(ole.GetObj("Text", object, 1), 3);
    EXPECT_EQ(ole.GetObj("Nothing", object, 1), 3);
    object = "junk";
    // Count holds "7", which is a valid value but no handle, so GetObj fails.
    EXPECT_EQ(ole.GetObj("Count", object, 1), 3);
    EXPECT_EQ(object.str(), "");   // cleared in debug mode only
    ole.Kill();
    EXPECT_EQ(shown(), expected);
}

TEST_F(AutomationThread, LogicalThreadsAndAWorkerAreServedOneAtATimeWhileOthersRun)
{
    for (int round = 0; round < 3; ++round) {
        RecordingAutomation::clearLog();
        Scheduler sched;
        ASSERT_EQ(ole.Init("Tevo.Recording", 0), 0);
        // Three callers: two logical threads and one real thread outside the scheduler.
        std::atomic<int> callersLeft{3};
        std::atomic<int> answered{0};
        long ticksWhileWaiting = 0;
        // The sums tell the callers apart: 100 to 107, 200 to 207 and 300 to 307 do not overlap.
        // An answer delivered to the wrong caller, or one from an earlier call, does not match and
        // is not counted.
        auto caller = [&](int who) {
            for (int i = 0; i < 8; ++i) {
                ole.CallMethod("Busy(1)", 1);
                if (ole.GetProp("Add(" + std::to_string(who) + ", " + std::to_string(i) + ")", 1) ==
                    std::to_string(who + i))
                    ++answered;
            }
            // Counted down only after the last answer, so the window closes when nobody is waiting
            // any more.
            --callersLeft;
        };
        START([&] { caller(100); });
        START([&] { caller(200); });
        // Another thread's window goes on answering its timer while the
        // callers wait.
        START([&] {
            Window w(windowDef("tevotest$automation", "P1$OTHER"), "Other");
            w.open();
            while (w.accept())
                if (w.event().code == event::Timer) {
                    // This window ends the round: it stays open while a caller is left, which
                    // keeps the scheduler running until the worker is done as well.
                    if (callersLeft == 0)
                        w.post(event::CloseWindow);
                    else
                        ++ticksWhileWaiting;
                }
        });
        std::thread worker([&] { caller(300); });
        EXPECT_TRUE(sched.runUntil([&] { return sched.liveThreads() == 0; }));
        worker.join();
        // Three callers with eight calls each.
        EXPECT_EQ(answered, 24);
        // Never more than one call inside the objects at a time, though the callers come from
        // different threads.
        EXPECT_EQ(RecordingAutomation::mostAtOnce(), 1);
        EXPECT_GT(ticksWhileWaiting, 0);
        ole.Kill();
    }
}

TEST_F(AutomationThread, AHungCallEndsAtItsLimitWhileOtherThreadsRun)
{
    Scheduler sched;
    // Debug mode is on so that the timeout also shows its message, the same one as for a property
    // that failed.
    ASSERT_EQ(ole.Init("Tevo.Recording", 1), 0);
    ole.CallTimeout = 10;
    script->expectMessage("Get Property Failed on Hang(100)", button::Ok, "Fatal Error");
    std::string answer = "unset";
    bool done = false;
    long turns = 0;
    START([&] {
        answer = ole.GetProp("Hang(100)", 1);
        done = true;
    });
    START([&] {
        // The second thread turns only if the waiting one gives way. Logical threads take turns,
        // so it must yield in its turn or the answer could never arrive.
        while (!done) {
            ++turns;
            YIELD();
        }
    });
    EXPECT_TRUE(sched.runUntil([&] { return sched.liveThreads() == 0; }));
    EXPECT_EQ(answer, "");
    EXPECT_GT(turns, 0);
    // The host serves the next call once the hung one has ended.
    ole.CallTimeout = WFXCVRPGType::kDefaultCallTimeout;
    // The host may still be busy with the hung call, so this one waits behind it and needs the
    // full default limit again.
    EXPECT_EQ(ole.GetProp("Add(1, 2)", 1), "3");
    ole.Kill();
}

TEST_F(AutomationThread, WaitsCountRealTimeUnderAManualClock)
{
    // A manual clock skips ahead whenever every logical thread waits; the
    // host thread still needs its real time to answer.
    ManualClock clock;
    Scheduler sched(&clock);
    // Starts at a value that is not the success answer, so a body that never ran cannot pass for
    // one that did.
    std::uint8_t init = 9;
    std::string answer;
    START([&] {
        // The whole life of the host lies within one logical thread. If the waits counted the
        // manual clock, its jumps would use up the limits before the host had answered.
        init = ole.Init("Tevo.Recording", 0);
        answer = ole.GetProp("Add(20, 22)", 1);
        ole.Kill();
    });
    EXPECT_TRUE(sched.runUntil([&] { return sched.liveThreads() == 0; }));
    EXPECT_EQ(init, 0);
    EXPECT_EQ(answer, "42");
}

TEST_F(AutomationThread, TheIniFileObjectReadsAndWritesASettingsFile)
{
    ScratchFolder dir;
    const std::string file = dir.at("books.ini");
    std::ofstream(file) << "[Main]\nCompany=Acme\n";
    ASSERT_EQ(ole.Init("Tevo.IniFile", 0), 0);
    EXPECT_EQ(ole.SetProp("FileName", file, 1), 0);
    EXPECT_EQ(ole.GetProp("FileName", 1), file);
    EXPECT_EQ(ole.GetProp("ReadValue(\"Main\", \"Company\", \"none\")", 1), "Acme");
    EXPECT_EQ(ole.GetProp("ReadValue(\"Main\", \"Missing\", \"none\")", 1), "none");
    // A quote inside an argument is written twice: the argument ends as 2026 "Q1", with single
    // quotes in the file.
    ole.CallMethod("WriteValue(\"Main\", \"Year\", \"2026 \"\"Q1\"\"\")", 1);
    // The method's answer comes back as text, "1" for written and "0" for refused. The blanks
    // around v are part of the value and show up in the file.
    EXPECT_EQ(ole.GetProp("WriteValue(\"Other\", \"Key\", \" v \")", 1), "1");
    // A value the file cannot hold is refused and the file kept.
    EXPECT_EQ(ole.GetProp("WriteValue(\"Main\", \"Bad\", \"a\nb\")", 1), "0");

    ASSERT_EQ(ole.GetObj("Section(\"Main\")", object, 1), 0);
    EXPECT_EQ(ole.CallObj(object, "Name", 1), "Main");
    // Company and Year; the refused Bad is not counted. Keys are numbered from 1, so KeyAt(3) is
    // past the end and gives an empty string.
    EXPECT_EQ(ole.CallObj(object, "Count", 1), "2");
    EXPECT_EQ(ole.CallObj(object, "KeyAt(2)", 1), "Year");
    EXPECT_EQ(ole.CallObj(object, "KeyAt(3)", 1), "");
    EXPECT_EQ(ole.CallObj(object, "Value(\"Year\")", 1), "2026 \"Q1\"");
    ole.CallMethod("RemoveKey(\"Main\", \"Company\")", 1);
    EXPECT_EQ(ole.CallObj(object, "Count", 1), "1");   // read afresh
    ole.ReleaseObj(object, 1, 1);

    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    // The complete contents: Company is gone, Bad never came in, and the section Other was added
    // at the end with its blanks kept.
    EXPECT_EQ(text.str(), "[Main]\nYear=2026 \"Q1\"\n[Other]\nKey= v \n");
    ole.Kill();
}

} // namespace
} // namespace tevo
