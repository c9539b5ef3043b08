// The preview enhancement headless: the wheel over the page list and over
// other hooked controls as a table, the hooks that were there before kept
// and chained to, a second Init or SubclassControl changing nothing, Kill
// and the destructor putting every hook back, the runtime preview paged by
// the wheel with the class attached, image sizes, and the debugger line.
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "runtime/qt/qt_preview.h"
#include "runtime/system/trace.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window_hooks.h"
#include "tests/runtime/support/scratch_home.h"
#include "tests/windowaddons/support/previewer_attached.h"
#include "windowaddons/morda_previewer.h"

namespace tevo::testing {
namespace {

// Drives the wheel handling of the preview class on a small window of its own, and on the
// runtime's preview window, with no real view. A run joins a clock, a scheduler and a headless
// driver; its procedure opens the window, attaches the class and then waits in the accept loop
// while the test body hovers and turns the wheel. What the loop receives goes into `seen`, so a
// test can compare events, selected row and installed hooks. Order matters: the window is open
// before anything is hooked, and a hover comes before the wheel because it decides whether the
// pointer counts as over the list.
const WindowDefRegistration previewerPagesDef("tevotest$addons_previewer", {
    .label = "P1$PAGES",
    .caption = "Pages",
    .at = {0, 0, 200, 120},
    .controls = {
        {.type = ControlType::List, .feq = "?PageList", .at = {2, 2, 40, 100}, .format = "20L(2)~Page~@n3@",
         .from = "PreviewerPages"},
        {.type = ControlType::Image, .feq = "?Page", .at = {50, 2, 100, 100}},
        {.type = ControlType::Button, .feq = "?Close", .text = "Close", .at = {160, 2, 30, 14}},
    },
});

#pragma pack(push, 1)
// Row type of the page queue: the layout is built from its member pointer and `open` writes
// through a cast of the queue's buffer, so struct and layout must stay in step.
struct PreviewerPageRow {
    std::int32_t PAGE;
};
#pragma pack(pop)

constexpr int kPreviewerPages = 5;

// A preview-like procedure: the page list of five pages, the class attached
// once the window is open, and what reached the loop written down.
struct PreviewerRun {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    // The name has to match both `.from` in the window definition and the `bindQueue` call, or the
    // list has no rows to select.
    Queue rows{layoutOf<PreviewerPageRow>("PreviewerPages", "", {field("PAGE", &PreviewerPageRow::PAGE)})};
    MordaPreviewerClass previewer;
    std::vector<std::string> seen;
    // Must be set before `open`, which installs it ahead of the class.
    long before = 0;   // a hook the window had before the class, 0 = none
    // Tests that call Kill themselves clear this before closing the window, so the procedure does
    // not call it a second time.
    bool killAtEnd = true;
    bool ended = false;

    // Fills the queue, starts the procedure and returns its window. The window is a local of that
    // procedure, so the reference must not be used once ?Close has ended the loop.
    Window &open(int startRow)
    {
        // Pages are numbered from 1, so row number and page number are the same in every
        // expectation.
        for (int p = 1; p <= kPreviewerPages; ++p) {
            static_cast<PreviewerPageRow *>(rows.buffer())->PAGE = p;
            rows.add();
        }
        drv.start([this, startRow] {
            Window w(windowDef("tevotest$addons_previewer", "P1$PAGES"), "Pages");
            w.bindQueue("PreviewerPages", rows);
            w.open();
            w.setProp(w.feq("?PageList"), Prop::Selected, startRow);
            // The earlier hook goes in before Init, so that Init finds it and can remember it; set
            // afterwards, it would replace the class's own hook.
            if (before)
                setWindowHook(handleOf(w), before);
            previewer.Init(w.feq("?PageList"), kPreviewerPages);
            previewer.SubclassControl(w.feq("?PageList"));
            previewer.SubclassControl(w.feq("?Page"));
            while (w.accept()) {
                const Event &e = w.event();
                // Leaves before the logging below, so pressing ?Close adds nothing to `seen`.
                if (e.code == event::Accepted && e.control == w.feq("?Close"))
                    break;
                // The selection is read when the event is handled, not when the wheel turned. Two
                // notches back from row 1 therefore log 2 and then 3, which shows that the first
                // turn's events are handled before the second turn moves the row.
                if (e.code == event::NewSelection || e.code == event::Accepted)
                    seen.push_back(eventName(e.code) + " " +
                                   w.prop(e.control, Prop::Selected).text());
                else if (e.code >= event::User)
                    seen.push_back(LongToHex(e.code).substr(5) + " on " + std::to_string(e.control));
            }
            // Runs while the window is still open, so its handles still exist when the hooks are
            // put back.
            if (killAtEnd)
                previewer.Kill();
            ended = true;
        });
        return drv.window("Pages");
    }
    int row(Window &w) { return int(w.prop(w.feq("?PageList"), Prop::Selected).number().toInt64()); }
};

// Gives a test the run's members directly; gtest builds a new fixture for every test, so clock,
// queue and hooks start fresh.
struct PreviewerWindow : ::testing::Test, PreviewerRun {};

struct WheelCase {
    const char *name;
    int startRow;
    const char *over;   // where the mouse was last moved
    int steps;
    // What the driver's `wheel` returns: true when a hook took the turn.
    bool taken;
    int endRow;
    std::vector<std::string> seen;
};

TEST(PreviewerWheel, TheWheelTurnsThePageListOrIsHandedToTheProcedure)
{
    // A positive step goes towards page 1. At either end the row stays within 1 to 5 but both
    // events are still posted: one step back at row 5 logs "NewSelection 5" and "Accepted 5". Over
    // ?Page the row stays put and one user event is posted instead.
    const std::vector<WheelCase> cases = {
        {"forward at the first page", 1, "?PageList", 1, true, 1, {"NewSelection 1", "Accepted 1"}},
        {"backward at the first page", 1, "?PageList", -1, true, 2, {"NewSelection 2", "Accepted 2"}},
        {"forward in the middle", 3, "?PageList", 1, true, 2, {"NewSelection 2", "Accepted 2"}},
        {"backward in the middle", 3, "?PageList", -1, true, 4, {"NewSelection 4", "Accepted 4"}},
        {"backward at the last page", 5, "?PageList", -1, true, 5, {"NewSelection 5", "Accepted 5"}},
        {"forward at the last page", 5, "?PageList", 1, true, 4, {"NewSelection 4", "Accepted 4"}},
        {"two notches back", 1, "?PageList", -2, true, 3,
         {"NewSelection 2", "Accepted 2", "NewSelection 3", "Accepted 3"}},
        {"forward over the page", 3, "?Page", 1, false, 3, {"448 on 0"}},
        {"backward over the page", 3, "?Page", -1, false, 3, {"447 on 0"}},
    };
    for (const WheelCase &c : cases) {
        SCOPED_TRACE(c.name);
        PreviewerRun run;
        Window &w = run.open(c.startRow);
        run.drv.hover(w, c.over);
        EXPECT_EQ(run.previewer.MouseOverList, std::string(c.over) == "?PageList" ? 1 : 0);
        EXPECT_EQ(run.drv.wheel(w, c.over, c.steps), c.taken);
        EXPECT_EQ(run.row(w), c.endRow);
        EXPECT_EQ(run.seen, c.seen);
        run.drv.press(w, "?Close");
        EXPECT_TRUE(run.ended);
    }
}

TEST_F(PreviewerWindow, AWheelElsewhereStillReachesTheHookThatWasThereBefore)
{
    std::vector<int> chained;
    // Returning true makes the chained result visible: the class hands this wheel on, yet the
    // driver reports it as taken because the earlier hook said so.
    before = registerWindowHook([&](const WindowMessage &m) {
        if (m.kind == WindowMessage::Wheel)
            chained.push_back(m.steps);
        return true;
    });
    Window &w = open(2);
    EXPECT_EQ(previewer.GetWindowProc(handleOf(w)), before);
    EXPECT_EQ(previewer.GetWindowProc(handleOf(w, w.feq("?PageList"))), 0);
    // 0 is the answer both for a control without a hook and for a hooked one that had none before,
    // as the list above.
    EXPECT_EQ(previewer.GetWindowProc(handleOf(w, w.feq("?Close"))), 0);   // not hooked
    drv.hover(w, "");   // the window's client area: not over the list
    EXPECT_TRUE(drv.wheel(w, "?Close", -1));   // no hook of its own: the window's
    EXPECT_EQ(chained, (std::vector<int>{-1}));
    EXPECT_EQ(seen, (std::vector<std::string>{"447 on 0"}));
    previewer.Kill();   // the window's own hook from before is back
    EXPECT_EQ(windowHookOf(handleOf(w)), before);
    EXPECT_EQ(windowHookOf(handleOf(w, w.feq("?PageList"))), 0);
    killAtEnd = false;
    drv.press(w, "?Close");
    // The hook refers to the local `chained`, so it is removed before that goes, and after the
    // window that used it has closed.
    unregisterWindowHook(before);
}

TEST_F(PreviewerWindow, HookingTwiceChangesNothingAndKillPutsEveryHookBack)
{
    Window &w = open(1);
    const long mine = windowHookOf(handleOf(w));
    ASSERT_NE(mine, 0);
    {
        // Init and SubclassControl receive bare control numbers; out here, outside the procedure,
        // the scope supplies the window they belong to.
        TargetScope scope(w);
        previewer.Init(w.feq("?PageList"), kPreviewerPages);
        previewer.SubclassControl(w.feq("?PageList"));
    }
    EXPECT_EQ(previewer.GetWindowProc(handleOf(w)), 0);   // never its own hook
    // Two entries for the two controls subclassed in `open`; the repeated calls added none. They
    // are kept in ascending handle order.
    ASSERT_EQ(previewer.Controls.size(), 2u);
    EXPECT_LT(previewer.Controls[0].Hwnd, previewer.Controls[1].Hwnd);
    EXPECT_EQ(previewer.Controls[0].OrigProc, 0);
    EXPECT_EQ(previewer.Controls[0].NewProc, mine);
    drv.hover(w, "?PageList");
    EXPECT_TRUE(drv.wheel(w, "?PageList", -1));
    EXPECT_EQ(seen, (std::vector<std::string>{"NewSelection 2", "Accepted 2"}));   // once, not chained to itself

    previewer.Kill();
    for (const char *label : {"", "?PageList", "?Page"})
        EXPECT_EQ(windowHookOf(handleOf(w, label[0] ? w.feq(label) : 0)), 0) << label;
    EXPECT_EQ(previewer.Controls.size(), 2u);   // the entries stay until the object goes
    // Drops the events from before Kill, so the emptiness check below covers just the two turns
    // after it.
    seen.clear();
    EXPECT_FALSE(drv.wheel(w, "?PageList", -1));
    EXPECT_FALSE(drv.wheel(w, "?Page", 1));
    EXPECT_TRUE(seen.empty());
    killAtEnd = false;
    drv.press(w, "?Close");
}

TEST_F(PreviewerWindow, TheDestructorOfAnObjectStillHookedPutsTheHooksBack)
{
    // Held by pointer so that it can be destroyed inside the procedure while the window is open
    // and its hooks can still be read; Kill is not called here.
    auto object = std::make_unique<MordaPreviewerClass>();
    drv.start([&] {
        Window w(windowDef("tevotest$addons_previewer", "P1$PAGES"), "Pages");
        w.bindQueue("PreviewerPages", rows);
        w.open();
        object->Init(w.feq("?PageList"), kPreviewerPages);
        object->SubclassControl(w.feq("?Page"));
        object.reset();
        EXPECT_EQ(windowHookOf(handleOf(w)), 0);
        EXPECT_EQ(windowHookOf(handleOf(w, w.feq("?Page"))), 0);
        ended = true;
    });
    EXPECT_TRUE(ended);
}

TEST(PreviewerRuntimePreview, AMoveOverThePageListAndThreeTurnsBackShowPageFourOfFive)
{
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    AttachedPreview preview(5);
    drv.start([&] { previewReport(preview.model, preview.options); });
    Window &w = drv.window("Print Preview");
    drv.hover(w, "?PageList");
    // Three steps in one call from page 1: 2, 3, 4.
    drv.wheel(w, "?PageList", -3);
    EXPECT_EQ(trimBoth(drv.shows(w, "?PageNumber")), "4");
    EXPECT_EQ(w.prop(w.feq("?PageList"), Prop::Selected).text(), "4");
    drv.hover(w, "?Page");
    drv.wheel(w, "?Page", 1);
    drv.wheel(w, "?Page", -1);
    EXPECT_EQ(preview.handedOn,
              (std::vector<int>{MordaPreviewerClass::kWheelForward, MordaPreviewerClass::kWheelBackward}));
    EXPECT_EQ(trimBoth(drv.shows(w, "?PageNumber")), "4");
    drv.press(w, "?Close");
    EXPECT_TRUE(preview.killed);
    EXPECT_FALSE(drv.isOpen("Print Preview"));
}

TEST(PreviewerImages, PicturesMeasureTheirPixelsLessTheReduceAmounts)
{
    ScratchFolder dir;
    // The second name has an upper-case extension, to show that reading does not depend on its
    // case.
    const std::string wide = dir.at("wide.png"), tall = dir.at("tall.PNG");
    ASSERT_TRUE(QImage(300, 120, QImage::Format_RGB32).save(QString::fromStdString(wide), "PNG"));
    ASSERT_TRUE(QImage(40, 90, QImage::Format_RGB32).save(QString::fromStdString(tall), "PNG"));
    MordaPreviewerClass p;
    long width = -1, height = -1;
    p.GetReportImageSize(wide, width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(300L, 120L));
    // The amounts are taken from width and height separately and stay in force until set again: 40
    // - 10 = 30 and 90 - 100 stops at 0, then the wide picture gives 300 - 10 = 290 and 120 - 100
    // = 20.
    p.SetReportImageReduce(10, 100);
    p.GetReportImageSize(tall, width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(30L, 0L));   // never below 0
    p.GetReportImageSize(wide, width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(290L, 20L));
    // With no reduction left, the zeros below come from the missing file and not from the lower
    // limit; they also overwrite the 290 and 20 of the previous call.
    p.SetReportImageReduce(0, 0);
    p.GetReportImageSize(dir.at("missing.png"), width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(0L, 0L));
}

TEST(PreviewerCore, HexAndTheDebuggerLineAreExact)
{
    EXPECT_EQ(MordaPreviewerClass::LongToHex(255), "000000FF");
    // A negative value shows as its 32-bit pattern, eight digits even where `long` is wider.
    EXPECT_EQ(MordaPreviewerClass::LongToHex(-1), "FFFFFFFF");
    TraceCapture trace;
    MordaPreviewerCoreClass::Ods("page 3 shown   ");
    // Trailing spaces go and the line is cut at 2047 characters: 2046 times "a" plus "b" fit, "c"
    // does not.
    MordaPreviewerCoreClass::Ods(std::string(2046, 'a') + "bc" + std::string(10, ' '));
    const std::vector<std::string> lines = trace.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "page 3 shown");
    EXPECT_EQ(lines[1], std::string(2046, 'a') + "b");
}

} // namespace
} // namespace tevo::testing
