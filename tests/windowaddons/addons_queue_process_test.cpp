// The queue process manager on a progress window under a manual clock:
// entries handled a cycle per timer tick with the percentage shown, the
// run's ends (completed, no entries, cancelled, a source that ran short or
// grew), pause and cancel, the window kept open on request, settings of 0
// or below, and a display written only when what it shows changes.
#include <gtest/gtest.h>

#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/headless.h"
#include "windowaddons/queue_process.h"

namespace tevo::testing {
namespace {

const WindowDefRegistration progressWindowDef("tevotest$addons_queue", {
    .label = "P1$PROGRESS",
    .caption = "Working",
    .at = {0, 0, 160, 60},
    .controls = {
        {.type = ControlType::String, .feq = "?PTEXT", .text = ""},
        {.type = ControlType::Progress, .feq = "?PROGRESS"},
        {.type = ControlType::Button, .feq = "?PAUSE", .text = "Pause"},
        {.type = ControlType::Button, .feq = "?CANCEL", .text = "Cancel"},
    },
});

#pragma pack(push, 1)
struct QueueWorkEntry {
    std::int32_t N;
};
#pragma pack(pop)

RecordLayout queueWorkLayout() { return layoutOf<QueueWorkEntry>("WorkQ", "W", {field("W:N", &QueueWorkEntry::N)}); }

// Counts what reaches the view, so a refresh that changes nothing shows.
struct QueueCountingView : HeadlessView {
    int textWrites = 0, progressWrites = 0;
    void changed(Window &, int, Prop p) override
    {
        textWrites += p == Prop::Text;
        progressWrites += p == Prop::Progress;
    }
};

// A manager that says what happened, in order.
struct QueueRecorded : QueueProcessManagerClass {
    std::vector<std::string> log;
    std::int32_t skip = -1;   // an entry ValidateRecord turns away
    std::function<void(QueueRecorded &)> onRecord;

    std::uint8_t ValidateRecord() override { return entry().N == skip ? 1 : 0; }
    void TakeRecord() override
    {
        log.push_back("record " + std::to_string(entry().N));
        if (onRecord)
            onRecord(*this);
    }
    void TakeCompleted() override
    {
        log.push_back("completed");
        QueueProcessManagerClass::TakeCompleted();
    }
    void TakeNoRecords() override
    {
        log.push_back("no records");
        QueueProcessManagerClass::TakeNoRecords();
    }
    void TakeCancelled() override
    {
        log.push_back("cancelled");
        QueueProcessManagerClass::TakeCancelled();
    }
    void TakePaused() override { log.push_back("paused"); }
    void Close() override { log.push_back("close"); }
    const QueueWorkEntry &entry() const { return *static_cast<const QueueWorkEntry *>(Q->buffer()); }
};

struct QueueProcessRun : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    QueueCountingView view;
    WindowView *before = nullptr;
    Queue q{queueWorkLayout()};
    QueueRecorded pm;
    std::vector<std::string> ticks;   // the text after each tick
    bool closed = false;
    int windowTimer = -1;
    std::function<void()> onEvent;   // on the window's thread, after each event

    void SetUp() override { before = setWindowView(&view); }
    void TearDown() override { setWindowView(before); }

    void fill(int n)
    {
        for (int i = 1; i <= n; ++i) {
            static_cast<QueueWorkEntry *>(q.buffer())->N = i;
            q.add();
        }
    }
    // Opens the window and runs the manager as a window procedure does;
    // `setUp` between Init and Run, `afterRun` between Run and Open.
    void start(const std::function<void()> &setUp, const std::function<void()> &afterRun = {})
    {
        drv.start([this, setUp, afterRun] {
            Window w(windowDef("tevotest$addons_queue", "P1$PROGRESS"), "Working");
            w.open();
            pm.Init(q);
            pm.SetControls("done", w.feq("?PROGRESS"), w.feq("?CANCEL"), w.feq("?PTEXT"), w.feq("?PAUSE"));
            if (setUp)
                setUp();
            pm.Run();
            if (afterRun)
                afterRun();
            pm.Open();
            windowTimer = int(w.timer());
            while (w.accept()) {
                pm.TakeEvent();
                if (onEvent)
                    onEvent();
                if (w.event().code == event::Timer)
                    ticks.push_back(w.at(w.feq("?PTEXT")).text + "|" + std::to_string(w.at(w.feq("?PROGRESS")).progress));
            }
            pm.Kill();
            closed = true;
        });
    }
    void tick() { drv.waitUntil([&, n = ticks.size()] { return ticks.size() > n || closed; }); }
};

TEST_F(QueueProcessRun, CyclesHandleTheirShareAndTheRunCompletesOnTheTickAfterTheLast)
{
    fill(3);
    start([&] { pm.SetProgressLimits(10, 2); });
    EXPECT_EQ(windowTimer, 10);
    Window &w = drv.window("Working");
    EXPECT_EQ(w.at(w.feq("?PTEXT")).text, "0% done");
    EXPECT_EQ(w.prop(w.feq("?PROGRESS"), Prop::RangeHigh).text(), "100");
    tick();
    EXPECT_EQ(ticks, (std::vector<std::string>{"66% done|66"}));   // 33% after the first, truncated
    tick();
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));
    EXPECT_EQ(ticks.back(), "100% done|100");
    EXPECT_EQ(pm.log, (std::vector<std::string>{"record 1", "record 2", "record 3", "completed", "close"}));
    EXPECT_EQ(pm.ProgressCancelled, 1);
}

TEST_F(QueueProcessRun, AnEmptyRunShowsNoPercentAndEndsWithNoRecords)
{
    start({});
    Window &w = drv.window("Working");
    EXPECT_EQ(w.at(w.feq("?PTEXT")).text, "0% done");
    EXPECT_EQ(pm.GetPorcentile(), 0);
    tick();
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));
    EXPECT_EQ(pm.log, (std::vector<std::string>{"no records", "close"}));
}

TEST_F(QueueProcessRun, ASkippedEntryCountsAndEntriesTakenAwayCancelTheRun)
{
    fill(4);
    pm.skip = 2;
    pm.onRecord = [this](QueueRecorded &m) {
        if (m.entry().N == 3) {   // the last entry goes while the run is on
            q.get(4);
            q.remove();
        }
    };
    start([&] { pm.SetProgressLimits(10, 5); });
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));
    EXPECT_EQ(pm.log, (std::vector<std::string>{"record 1", "record 3", "cancelled", "close"}));
    EXPECT_EQ(pm.RecordsProcessed, 3);
}

TEST_F(QueueProcessRun, AQueueThatGrowsDuringTheRunEndsCompleted)
{
    fill(2);
    pm.onRecord = [this](QueueRecorded &m) {
        if (m.entry().N == 1) {
            static_cast<QueueWorkEntry *>(q.buffer())->N = 3;
            q.add();
        }
    };
    start([&] { pm.SetProgressLimits(10, 1); });
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));
    EXPECT_EQ(pm.log, (std::vector<std::string>{"record 1", "record 2", "record 3", "completed", "close"}));
    EXPECT_EQ(pm.GetPorcentile(), 100);   // 3 of the 2 counted
}

TEST_F(QueueProcessRun, PauseStopsTheTicksAndCancelEndsTheRunOnce)
{
    fill(10);
    start([&] { pm.SetProgressLimits(10, 1); });
    Window &w = drv.window("Working");
    tick();
    drv.press(w, "?PAUSE");
    drv.press(w, "?PAUSE");   // pressed again while paused: nothing
    EXPECT_EQ(pm.IsPaused(), 1);
    clock.advance(std::chrono::seconds(1));
    drv.settle();
    EXPECT_EQ(pm.RecordsProcessed, 1);
    pm.SetPause();   // resumed by the caller
    tick();
    EXPECT_EQ(pm.RecordsProcessed, 2);
    pm.SetCloseWindow(0);   // the window stays when the run ends
    drv.press(w, "?CANCEL");
    drv.press(w, "?CANCEL");
    clock.advance(std::chrono::seconds(1));
    drv.settle();
    EXPECT_FALSE(closed);
    EXPECT_EQ(pm.RecordsProcessed, 2);
    EXPECT_EQ(pm.log, (std::vector<std::string>{"record 1", "paused", "record 2", "cancelled", "close"}));

    // A new run over the same total, started on the window's thread: the
    // pause button of an ended run does nothing itself.
    onEvent = [&] {
        if (pm.ProgressCancelled)
            pm.Reset();
    };
    drv.press(w, "?PAUSE");
    onEvent = {};
    EXPECT_EQ(pm.ProgressCancelled, 0);
    EXPECT_EQ(pm.IsPaused(), 0);
    EXPECT_EQ(pm.RecordsToProcess, 10);
    EXPECT_EQ(pm.CloseWindowAtEnd, 0);
    EXPECT_EQ(w.at(w.feq("?PTEXT")).text, "0% done");
    tick();
    EXPECT_EQ(pm.RecordsProcessed, 1);
    EXPECT_EQ(pm.log.back(), "record 1");
    drv.close(w);
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));
}

TEST_F(QueueProcessRun, SettingsOfZeroOrBelowTakeTheirDefaultsAndSetCloseWindowBeforeRunIsUndone)
{
    fill(2);
    start(
        [&] {
            pm.SetProgressLimits(-5, -3);
            pm.SetCloseWindow(0);   // Run sets it back
        },
        [&] { EXPECT_EQ(pm.CloseWindowAtEnd, 1); });
    EXPECT_EQ(pm.Timer, 10);
    EXPECT_EQ(pm.RecordsPerCycle, 1);
    EXPECT_EQ(windowTimer, 10);
    tick();
    EXPECT_EQ(pm.RecordsProcessed, 1);
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));

    // Set below zero after Run, they still count as their defaults.
    QueueProcessManagerClass bare;
    bare.Init(q);
    bare.Run();
    bare.SetProgressLimits(0, -1);
    bare.Ask();
    EXPECT_EQ(bare.RecordsProcessed, 1);
}

TEST_F(QueueProcessRun, ARefreshThatChangesNothingWritesNothing)
{
    fill(1000);
    std::string seenAfterOverwrite;
    pm.onRecord = [&](QueueRecorded &m) {
        // Something else writes over the progress text in mid-percent: the
        // next refresh puts the percentage back though it has not moved.
        if (m.entry().N == 505)
            target()->setProp(int(m.ControlPText), Prop::Text, "busy");
        if (m.entry().N == 506)
            seenAfterOverwrite = target()->at(int(m.ControlPText)).text;
    };
    start([&] { pm.SetProgressLimits(10, 100); });
    EXPECT_TRUE(drv.waitUntil([&] { return closed; }));
    EXPECT_EQ(pm.RecordsProcessed, 1000);
    EXPECT_EQ(seenAfterOverwrite, "50% done");
    // The text once at Run, once per percent, and the overwrite and its
    // repair; the bar once per percent.
    EXPECT_EQ(view.textWrites, 103);
    EXPECT_EQ(view.progressWrites, 100);
}

TEST(QueueProcessPercent, IsWithinZeroAndAHundredAndNeverOverflows)
{
    QProcessManagerClass m;
    const struct {
        long done, total;
        int percent;
    } rows[] = {{0, 0, 0}, {5, 0, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {4, 3, 100},
                {2000000000, 2100000000, 95}, {-1, 3, 0}, {1, -3, 0}};
    for (const auto &r : rows) {
        m.RecordsProcessed = r.done;
        m.RecordsToProcess = r.total;
        EXPECT_EQ(m.GetPorcentile(), r.percent) << r.done << "/" << r.total;
    }
}

} // namespace
} // namespace tevo::testing
