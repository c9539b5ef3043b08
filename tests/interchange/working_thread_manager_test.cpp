// The working-thread manager: sequences of start, update, pause, resume,
// cancel and finish with notification on and off (where each reaction
// runs), a finish reaction that resets, starts refused until a reset,
// events of other threads ignored, the destructor during a run and during a
// pause, the stack size, a caller that is no logical thread, and JSON and
// whole-file reads on the worker.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/systemstring.h"
#include "interchange/json/jsondata.h"
#include "interchange/working_thread_manager.h"
#include "runtime/threads/threads.h"
#include "runtime/values/reflect.h"
#include "storage/support/scratchfiles.h"

namespace tevo {
namespace {

// Drives one manager from a caller thread while its worker runs a command loop, and compares the
// order in which things happened with a written-out log. Steps for the manager itself are called
// directly by the caller; Mark, Update and Finish are queued in Scripted and carried out by the
// worker. Work and reactions write to the same locked log, which tells the caller when a run is
// over. With notification on, a caller must keep passing its events to the manager through
// loopUntil, or its reactions do not run. Later tests use atomics instead.
enum class Step { Start, Update, Pause, Resume, Cancel, Mark, Finish, Reset };

// A work driven by commands from the test: each command is taken, then the
// worker passes a checkpoint, then it acts, so a pause made before a
// command was given holds the worker before it acts.
class Scripted {
public:
    void give(Step s)
    {
        std::lock_guard lock(m_);
        commands_.push_back(s);
    }
    // The work; "stamp" tells a mark whether the caller had resumed yet.
    void work(WorkingThreadManager &m)
    {
        for (;;) {
            // take() does not block, so a worker without commands keeps asking IsCancelled(); a
            // cancel given as the last step would otherwise go unnoticed.
            std::optional<Step> c = take();
            if (!c) {
                if (m.IsCancelled()) {
                    log("cancelled");
                    return;
                }
                std::this_thread::yield();
                continue;
            }
            // The checkpoint lies between taking and acting. With Start, Pause, Mark, Resume the
            // worker may already hold the Mark, but IsCancelled() does not return until the
            // resume, so the mark is logged after it. A cancel found here drops the command just
            // taken.
            if (m.IsCancelled()) {
                log("cancelled");
                return;
            }
            if (*c == Step::Mark)
                log(resumed ? "mark after resume" : "mark while paused");
            else if (*c == Step::Update)
                m.UpdateCaller();
            else if (*c == Step::Finish)
                return;
        }
    }
    void log(std::string what)
    {
        std::lock_guard lock(m_);
        log_.push_back(std::move(what));
    }
    // Returns a copy, so the caller can look at it while the worker goes on appending.
    std::vector<std::string> logged()
    {
        std::lock_guard lock(m_);
        return log_;
    }
    // Set by the caller at a Resume step and read by the worker at a Mark; it is set even when
    // there was no pause to end.
    std::atomic<bool> resumed{false};

private:
    std::optional<Step> take()
    {
        std::lock_guard lock(m_);
        if (commands_.empty())
            return std::nullopt;
        Step s = commands_.front();
        commands_.pop_front();
        return s;
    }
    // Guards commands_ and log_, which the caller and the worker both touch; resumed is atomic and
    // stays outside it.
    std::mutex m_;
    std::deque<Step> commands_;
    std::vector<std::string> log_;
};

struct Managers : ::testing::Test {
    Scheduler sched;
    // Hands the caller's events to the manager until done() holds.
    static void loopUntil(WorkingThreadManager &m, const std::function<bool()> &done)
    {
        // An empty answer from nextEvent just goes round again, so a condition the worker meets
        // without sending an event is still noticed.
        while (!done())
            if (std::optional<Event> e = nextEvent({}, 5))
                m.TakeEvent(*e);
    }
};

// One row of the test below. The log is written for notification on; for the run without it the
// test changes the place of the reactions.
struct Sequence {
    const char *name;
    std::vector<Step> steps;
    std::vector<std::string> log;  // "caller"/"worker" name where a reaction ran
    bool finished;                 // IsProcessFinish at the end
    bool paused;                   // IsPaused at the end
};

TEST_F(Managers, SequencesRunTheirReactionsWhereTheNotificationSays)
{
    // A cancel during a pause ends the work but leaves IsPaused() true, while a pause made after a
    // cancel leaves it false. The row with the reset still expects IsProcessFinish() to be true:
    // the reset takes back the start, not the finish.
    const std::vector<Sequence> sequences = {
        {"update then finish", {Step::Start, Step::Update, Step::Finish},
         {"update on caller", "finish on caller"}, true, false},
        {"pause holds until resume", {Step::Start, Step::Pause, Step::Mark, Step::Resume, Step::Finish},
         {"mark after resume", "finish on caller"}, true, false},
        {"pause twice, resume twice", {Step::Start, Step::Pause, Step::Pause, Step::Mark, Step::Resume, Step::Resume,
                                       Step::Update, Step::Finish},
         {"mark after resume", "update on caller", "finish on caller"}, true, false},
        {"resume without pause", {Step::Start, Step::Resume, Step::Mark, Step::Finish},
         {"mark after resume", "finish on caller"}, true, false},
        {"cancel", {Step::Start, Step::Cancel}, {"cancelled", "finish on caller"}, true, false},
        {"cancel while paused", {Step::Start, Step::Pause, Step::Mark, Step::Cancel},
         {"cancelled", "finish on caller"}, true, true},
        {"pause after cancel", {Step::Start, Step::Cancel, Step::Pause}, {"cancelled", "finish on caller"}, true,
         false},
        {"cancel, resume, reset", {Step::Start, Step::Pause, Step::Mark, Step::Cancel, Step::Resume, Step::Reset},
         {"cancelled", "finish on caller"}, true, false},
    };
    for (bool notify : {true, false}) {
        for (const Sequence &seq : sequences) {
            SCOPED_TRACE(std::string(seq.name) + (notify ? " with notification" : " without"));
            // A new manager for each run, since a finished one refuses another start until it is
            // reset.
            WorkingThreadManager m;
            Scripted script;
            int caller = 0;
            std::atomic<int> worker{0};
            bool finishedAtEnd = false, pausedAtEnd = false, startedAtEnd = true;
            // Called inside a reaction, so THREAD() is the number of the thread running it; a
            // third thread would show as "elsewhere" and fail the comparison.
            auto where = [&] {
                return THREAD() == caller ? "caller" : THREAD() == worker ? "worker" : "elsewhere";
            };
            START([&] {
                caller = THREAD();
                for (Step s : seq.steps) {
                    switch (s) {
                    case Step::Start:
                        m.StartProcess(
                            notify, [&] { script.work(m); },
                            [&] { script.log(std::string("finish on ") + where()); },
                            [&] { script.log(std::string("update on ") + where()); });
                        // The work neither updates nor ends before a later step tells it to, so
                        // this number is stored before where() is first asked.
                        worker = m.GetWorkingThreadNumber();
                        break;
                    case Step::Pause: m.PauseProcess(); break;
                    case Step::Resume:
                        // Set before the resume: the other way round, the worker could pass its
                        // checkpoint and still log "mark while paused".
                        script.resumed = true;
                        m.ResumeProcess();
                        break;
                    case Step::Cancel: m.CancelProcess(); break;
                    case Step::Reset:
                        // The finish reaction writes the last line, so waiting for the full length
                        // puts the reset after it.
                        loopUntil(m, [&] { return script.logged().size() == seq.log.size(); });
                        m.ResetProcess();
                        break;
                    case Step::Mark: case Step::Update: case Step::Finish: script.give(s); break;
                    }
                }
                loopUntil(m, [&] { return script.logged().size() == seq.log.size(); });
                finishedAtEnd = m.IsProcessFinish();
                pausedAtEnd = m.IsPaused();
                startedAtEnd = m.IsStarted();
            });
            ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
            std::vector<std::string> expected = seq.log;
            // Without notification the same reactions run on the worker: "finish on caller"
            // becomes "finish on worker", while lines such as "cancelled" stay as they are.
            if (!notify)
                for (std::string &line : expected)
                    if (auto at = line.find(" on caller"); at != std::string::npos)
                        line.replace(at, std::string::npos, " on worker");
            EXPECT_EQ(script.logged(), expected);
            EXPECT_EQ(finishedAtEnd, seq.finished);
            EXPECT_EQ(pausedAtEnd, seq.paused);
            // A finished process still counts as started, so IsStarted() is expected to be 0 just
            // for the row that ends in a reset.
            const bool wasReset = seq.steps.back() == Step::Reset;
            EXPECT_EQ(startedAtEnd, !wasReset);
            EXPECT_GT(worker, caller);
        }
    }
}

TEST_F(Managers, AFinishReactionMayResetAndTheNextStartRuns)
{
    for (bool notify : {true, false}) {
        SCOPED_TRACE(notify ? "with notification" : "without");
        WorkingThreadManager m;
        std::atomic<int> runs{0};
        std::atomic<int> resets{0};
        START([&] {
            // Counts a reset when IsStarted() is 0 right after it, so a reset without effect would
            // leave loopUntil waiting instead of passing.
            auto finish = [&] {
                m.ResetProcess();   // re-enters the lock the reaction holds
                if (!m.IsStarted())
                    ++resets;
            };
            m.StartProcess(notify, [&] { ++runs; }, finish, {});
            loopUntil(m, [&] { return resets == 1; });
            // Accepted because the first finish reaction has reset the manager. Without
            // notification that reaction runs on the worker and may not have returned yet when
            // this start is made.
            m.StartProcess(notify, [&] { ++runs; }, finish, {});
            loopUntil(m, [&] { return resets == 2; });
        });
        ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(m.IsStarted(), 0);
    }
}

TEST_F(Managers, AStartBeforeTheResetDoesNothingAndStrayEventsAreIgnored)
{
    WorkingThreadManager m;
    std::atomic<int> runs{0};
    std::atomic<int> finishes{0};
    std::atomic<bool> release{false};
    START([&] {
        // The work spins until released, so the second start and both stray events arrive before
        // it can end.
        m.StartProcess(1, [&] {
            ++runs;
            while (!release)
                std::this_thread::yield();
        }, [&] { ++finishes; }, {});
        const int worker = m.GetWorkingThreadNumber();
        m.StartProcess(1, [&] { ++runs; }, {}, {});
        // The finish code while the work runs, and one naming another thread.
        m.TakeEvent(Event{.code = event::Notify, .notifyCode = 1020, .parameter = worker});
        // The worker's number plus 100 is not the manager's own worker, so this event must leave
        // the run alone.
        m.TakeEvent(Event{.code = event::Notify, .notifyCode = 1021, .parameter = worker + 100});
        release = true;
        loopUntil(m, [&] { return finishes == 1; });
        m.StartProcess(1, [&] { ++runs; }, {}, {});   // finished, not reset
        // Still the first worker's number: a refused start does not replace it.
        EXPECT_EQ(m.GetWorkingThreadNumber(), worker);
    });
    ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Managers, TheDestructorEndsARunAndAPausedWorker)
{
    for (bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "during a pause" : "during a run");
        std::atomic<bool> cancelledSeen{false};
        std::atomic<bool> checkpointReached{false};
        START([&] {
            auto m = std::make_unique<WorkingThreadManager>();
            // The work uses the raw pointer because unique_ptr::reset() clears m before it runs
            // the destructor; going through m, the worker would find null while it is being
            // cancelled.
            m->StartProcess(1, [&, mp = m.get()] {
                for (;;) {
                    checkpointReached = true;
                    if (mp->IsCancelled()) {
                        cancelledSeen = true;
                        return;
                    }
                    std::this_thread::yield();
                }
            }, {}, {});
            // Without this wait the manager could be destroyed before the work has begun, and the
            // test would say nothing about a running worker.
            waitUntil([&] { return checkpointReached.load(); });
            if (pause)
                m->PauseProcess();
            m.reset();   // cancels, releases the pause, waits for the worker
            // Checked right after reset() as well as after the run, to show that the destructor
            // itself waited for the worker.
            EXPECT_TRUE(cancelledSeen);
        });
        ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
        EXPECT_TRUE(cancelledSeen);
    }
}

// Recurses through frames of 1000 bytes: about 40 KB of stack at depth 40.
int stackHungry(int depth)
{
    // Volatile, so that the compiler has to keep the array and its accesses.
    volatile char frame[1000];
    frame[0] = char(depth);
    // Reading frame[0] after the call keeps the frame in use during the recursion. The result
    // counts the odd depths: for 40 that is 20.
    return depth == 0 ? frame[0] : stackHungry(depth - 1) + frame[0] % 2;
}

TEST_F(Managers, TheStackSizeIsReportedAsSetAndADeepWorkRuns)
{
    WorkingThreadManager m;
    EXPECT_EQ(m.GetStackSize(), 25000);
    m.SetStackSize(50000);
    EXPECT_EQ(m.GetStackSize(), 50000);
    std::atomic<int> result{-1};
    m.SetStackSize(25000);
    // Depths 40 to 0 make 41 frames of 1000 bytes, at least 41000 in all, although the size set is
    // 25000; the work must still run through.
    m.StartProcess(0, [&] { result = stackHungry(40); }, {}, {});
    waitUntil([&] { return m.IsProcessFinish() == 1; });
    EXPECT_EQ(result, stackHungry(40));
    EXPECT_EQ(m.GetStackSize(), 25000);
}

TEST_F(Managers, ACallerOutsideTheLogicalThreadsGetsItsReactionsOnTheWorker)
{
    // Notification asked for, but there is no logical thread to notify.
    WorkingThreadManager m;
    std::atomic<int> updatedOn{-1}, finishedOn{-1};
    // The update reaction runs within the work, before the finish reaction, so waiting for
    // finishedOn is enough to read both. The -1 they start with means not run yet.
    m.StartProcess(1, [&] { m.UpdateCaller(); }, [&] { finishedOn = THREAD(); }, [&] { updatedOn = THREAD(); });
    const int worker = m.GetWorkingThreadNumber();
    waitUntil([&] { return finishedOn.load() != -1; });
    EXPECT_EQ(updatedOn, worker);
    EXPECT_EQ(finishedOn, worker);
}

#pragma pack(push, 1)
struct WtmRow {
    String<10> NAME;
    std::int32_t COUNT;
};
#pragma pack(pop)

const RecordLayout &wtmRowLayout()
{
    // Static, because each GroupRef holds the layout's address and the worker uses it.
    static const RecordLayout l =
        layoutOf<WtmRow>("WtmRow", "", {field("NAME", &WtmRow::NAME), field("COUNT", &WtmRow::COUNT)});
    return l;
}

TEST_F(Managers, TheWorkerReadsJsonAndWholeFiles)
{
    testing::ScratchDir dir;
    {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before the worker opens them.
        std::ofstream(dir / "row.json") << R"({"NAME": "Mill", "COUNT": 12})";
        std::ofstream(dir / "notes.txt") << std::string(100000, 'n');
    }
    WtmRow fromText{}, fromFile{};
    // Starts at -1 because 0 is the result expected of a successful read.
    int fileResult = -1;
    std::size_t wholeSize = 0;
    std::atomic<bool> done{false};
    START([&] {
        WorkingThreadManager m;
        m.StartProcess(1, [&] {
            JSONDataClass json;
            json.FromJSON(R"({"NAME": "Saw", "COUNT": 3})", GroupRef{&wtmRowLayout(), &fromText, -1});
            fileResult = json.FromJSONFile(dir / "row.json", GroupRef{&wtmRowLayout(), &fromFile, -1});
            SystemStringClass whole;
            if (whole.FromFile(dir / "notes.txt") == 0)
                wholeSize = std::size_t(whole.LENGTH());
        }, [&] { done = true; }, {});
        // The manager lives inside this thread's function. Waiting here lets the reads end first;
        // leaving earlier would run its destructor, which cancels the work.
        loopUntil(m, [&] { return done.load(); });
    });
    ASSERT_TRUE(sched.run(std::chrono::seconds(20)));
    EXPECT_EQ(fromText.NAME.str(), "Saw");
    EXPECT_EQ(+fromText.COUNT, 3);   // a packed field: compared by value
    EXPECT_EQ(fileResult, 0);
    EXPECT_EQ(fromFile.NAME.str(), "Mill");
    EXPECT_EQ(+fromFile.COUNT, 12);
    EXPECT_EQ(wholeSize, 100000u);
}

} // namespace
} // namespace tevo
