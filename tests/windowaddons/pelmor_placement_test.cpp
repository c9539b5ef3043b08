// The outside-control host keeping its container where the caller's window
// wants it, headless: the container and its companions on one rectangle,
// the resize box followed and collapse undone, showing and hiding by kind,
// EnsureVisible in tabs and groups, Redraw by kind of control, the pointer
// and windows by handle, and the MDI actions and arrangement answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/windows/handles.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/pelmor_callers.h"
#include "tests/windowaddons/support/recording_control.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo {
namespace {

using testing::RecordingControl;
using testing::recordingControls;
using T = ControlType;

// Builds the caller's window for the container tests. The container, group and region start on
// different rectangles, so a match later can only come from the host moving them. One container
// sits on the first tab of a sheet and another inside a group, so that a parent can keep it out of
// sight. Positions here are dialog units, while the host is checked in pixels.
WindowDef placingCallerDef()
{
    return WindowDef{
        .label = "P1$PLACING",
        .caption = "Placing",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = T::Ole, .feq = "?Ocx", .at = {10, 10, 120, 60}},
            {.type = T::Group, .feq = "?Grp", .at = {0, 0, 20, 20}},
            {.type = T::Region, .feq = "?Rgn", .at = {0, 0, 10, 10}},
            {.type = T::Button, .feq = "?OK", .text = "&OK", .at = {200, 150, 40, 14}},
            {.type = T::Sheet, .feq = "?Sheet", .at = {140, 10, 150, 100}, .children = {
                {.type = T::Tab, .feq = "?Tab1", .text = "One", .children = {
                    {.type = T::Ole, .feq = "?TabOcx", .at = {150, 30, 50, 30}},
                }},
                {.type = T::Tab, .feq = "?Tab2", .text = "Two"},
            }},
            {.type = T::Group, .feq = "?Box", .at = {10, 120, 100, 60}, .children = {
                {.type = T::Ole, .feq = "?BoxOcx", .at = {15, 130, 50, 30}},
            }},
        },
    };
}

// Reads and writes rectangles in pixels through the window's own properties. Both helpers turn
// pixel mode on for their own accesses only and leave it at 0, whatever it was before, so a test
// must not rely on pixel mode staying on between calls.
struct PelmorPlacing : testing::PelmorCallers {
    static Rect pixelsOf(Window &w, int feq)
    {
        w.setProp(0, Prop::Pixels, 1);
        Rect r{int(w.prop(feq, Prop::Xpos).number().toInt64()), int(w.prop(feq, Prop::Ypos).number().toInt64()),
               int(w.prop(feq, Prop::Width).number().toInt64()), int(w.prop(feq, Prop::Height).number().toInt64())};
        w.setProp(0, Prop::Pixels, 0);
        return r;
    }
    static void placePixels(Window &w, int feq, Rect r)
    {
        // Pixel mode has to be on before the four writes, or the same numbers would be taken as
        // dialog units.
        w.setProp(0, Prop::Pixels, 1);
        w.setProp(feq, Prop::Xpos, r.x);
        w.setProp(feq, Prop::Ypos, r.y);
        w.setProp(feq, Prop::Width, r.width);
        w.setProp(feq, Prop::Height, r.height);
        w.setProp(0, Prop::Pixels, 0);
    }
};

TEST_F(PelmorPlacing, CompanionsShareTheContainersRectangleAndFollowTheResizeBox)
{
    Window &w = *open(placingCallerDef()).window;
    const int ocx = w.feq("?Ocx"), grp = w.feq("?Grp"), rgn = w.feq("?Rgn");
    PelmorCommonClass o;
    // The companions must be named before prepare, which is where they are first laid over the
    // container.
    o.ParentGroup = grp;
    o.ParentRegion = rgn;
    prepare(o, w, "?Ocx");
    ASSERT_GT(o.ResizeBox, 0);
    // Kept as the reference for the whole test: collapse is undone back to this rectangle, not to
    // wherever the container was last moved.
    const Rect first = pixelsOf(w, ocx);
    for (int c : {o.ResizeBox, grp, rgn})
        EXPECT_EQ(pixelsOf(w, c), first) << c;
    EXPECT_EQ((Rect{o.OrigXPos, o.OrigYPos, o.OrigWidth, o.OrigHeight}), first);

    // Stores the present size as the baseline that ResizeCheckResized compares with; without a
    // fresh store after a move, the box would go on counting as resized.
    o.ResizeStoreDimensions();
    EXPECT_EQ(o.ResizeCheckResized(), 0);
    // Pixels a dialog unit holds exactly (1.5 across, 1.625 down), so
    // nothing is lost to rounding on the way through the model.
    const Rect moved{30, 39, 300, 117};
    // Only the box is moved, as a user's drag would do; the container and companions stay behind
    // until SyncPositionsFromResize copies the box's rectangle to them.
    placePixels(w, o.ResizeBox, moved);
    EXPECT_EQ(o.ResizeCheckResized(), 1);
    o.SyncPositionsFromResize();
    for (int c : {ocx, grp, rgn})
        EXPECT_EQ(pixelsOf(w, c), moved) << c;
    o.ResizeStoreDimensions();
    EXPECT_EQ(o.ResizeCheckResized(), 0);

    // A container less than 2 wide counts as resized; 0 x 52 is not
    // collapsed, 0 x 0 is.
    placePixels(w, ocx, Rect{30, 39, 0, 52});
    EXPECT_EQ(o.ResizeCheckResized(), 1);
    o.SyncPositionsFromOrig();
    EXPECT_EQ(pixelsOf(w, ocx), (Rect{30, 39, 0, 52}));
    placePixels(w, ocx, Rect{30, 39, 0, 0});
    o.SyncPositionsFromOrig();
    // The container returns to the rectangle taken at prepare, although ResizeStoreDimensions has
    // run since at the moved position. Storing dimensions therefore does not replace the Orig
    // fields.
    EXPECT_EQ(pixelsOf(w, ocx), first);

    // Switched off, nothing moves and nothing counts as resized.
    o.ResizeDisabled = 1;
    placePixels(w, o.ResizeBox, Rect{0, 0, 60, 60});
    EXPECT_EQ(o.ResizeCheckResized(), 0);
    o.SyncPositionsFromResize();
    EXPECT_EQ(pixelsOf(w, ocx), first);
    // Without a box, the companions still take the box's number 0: the window.
    o.ResizeDisabled = 0;
    o.ResizeBox = 0;
    o.SyncPositionsFromResize();
    // The container is left alone when there is no box, unlike the group, which takes the
    // rectangle of control 0.
    EXPECT_EQ(pixelsOf(w, ocx), first);
    EXPECT_EQ(pixelsOf(w, grp), pixelsOf(w, 0));
    // The host works in pixels itself, so this checks that it hands the caller's window back in
    // dialog units.
    EXPECT_EQ(w.prop(0, Prop::Pixels).text(), "0");
}

TEST_F(PelmorPlacing, ShowHideAndEnsureVisibleByKindTabAndGroup)
{
    Window &w = *open(placingCallerDef()).window;
    PelmorCommonClass o;
    prepare(o, w, "?Ocx");
    const int ocx = w.feq("?Ocx");
    o.Show();
    EXPECT_FALSE(w.at(ocx).has(attr::Hidden));
    EXPECT_EQ(o.Hidden, 0);
    o.Hide();
    // A second Hide must change nothing: Hidden is a flag and not a count, so it stays 1.
    o.Hide();
    EXPECT_TRUE(w.at(ocx).has(attr::Hidden));
    EXPECT_EQ(o.Hidden, 1);
    o.EnsureVisible();   // hidden on purpose: stays so
    EXPECT_TRUE(w.at(ocx).has(attr::Hidden));

    // A kind-"F" object shows and hides its host window itself.
    PelmorCommonClass f;
    f.InitType = "F";
    // Set by hand in place of prepare: for this kind, showing and hiding need only the window and
    // the container's number.
    f.OcxWindow = &w;
    f.OcxCtrl = ocx;
    f.Hide();
    EXPECT_TRUE(w.at(0).has(attr::Hidden));
    EXPECT_TRUE(w.at(ocx).has(attr::Hidden));
    f.Show();
    EXPECT_FALSE(w.at(0).has(attr::Hidden));
    // The container was hidden earlier through the other object and stays so, which shows that
    // this kind's Show touches the window alone.
    EXPECT_TRUE(w.at(ocx).has(attr::Hidden));

    struct Case {
        const char *container;
        std::function<void()> arrange;
        bool hidden;
    };
    // The order matters, since all cases share one window: the second tab is chosen and then the
    // first again, and the group is hidden and then shown. Each pair tries the same container with
    // its parent out of sight and then in sight.
    const std::vector<Case> cases = {
        {"?Ocx", [] {}, false},
        {"?TabOcx", [&] { w.setProp(w.feq("?Sheet"), Prop::Selected, w.feq("?Tab2")); }, true},
        {"?TabOcx", [&] { w.setProp(w.feq("?Sheet"), Prop::Selected, w.feq("?Tab1")); }, false},
        {"?BoxOcx", [&] { w.hide(w.feq("?Box")); }, true},
        {"?BoxOcx", [&] { w.unhide(w.feq("?Box")); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.container);
        PelmorCommonClass e;
        e.OcxWindow = &w;
        e.OcxCtrl = w.feq(c.container);
        // Hidden directly on the window and not through Hide, so the object has no record of a
        // wanted hiding and EnsureVisible is free to undo it.
        w.hide(e.OcxCtrl);
        c.arrange();
        // Unhides the container only if its tab is the selected one and its group is showing;
        // otherwise it leaves it hidden.
        e.EnsureVisible();
        EXPECT_EQ(w.at(e.OcxCtrl).has(attr::Hidden), c.hidden);
    }
}

TEST_F(PelmorPlacing, ThePointerAndWindowsByHandle)
{
    Window &w = *open(placingCallerDef()).window;
    testing::OpenedCaller &caller = opened.front();
    PelmorCommonClass o;
    prepare(o, w, "?Ocx");
    const Rect ok = controlPixels(w, w.feq("?OK"));
    // The pointer calls take no window, so they work on the current target; it is set for this
    // stretch and cleared before the calls by handle.
    setTarget(&w);
    o.MoveCursor(ok.x + 3, ok.y + 4);
    EXPECT_EQ(o.GetCursorXPos(), ok.x + 3);
    EXPECT_EQ(o.GetCursorYPos(), ok.y + 4);
    // Drops events from opening and set-up, so that an empty list after the bad button number
    // means the click did nothing.
    caller.events.clear();
    o.MouseClick(4);   // no such button
    drv.settle();
    EXPECT_TRUE(caller.events.empty());
    o.MouseClick(1);
    // The click is only queued as input; settling lets the window handle it before the events are
    // read.
    drv.settle();
    EXPECT_EQ(caller.events, (std::vector<std::pair<int, int>>{{event::Accepted, w.feq("?OK")}}));
    o.DisableWindow(w.feq("?OK"));
    EXPECT_TRUE(w.at(w.feq("?OK")).has(attr::Disabled));
    o.EnableWindow(w.feq("?OK"));
    EXPECT_FALSE(w.at(w.feq("?OK")).has(attr::Disabled));
    setTarget(nullptr);

    const auto handle = std::int32_t(handleOf(w, w.feq("?OK")));
    EXPECT_EQ(o.MoveControl(0, 1, 1, 10, 10), 0);
    EXPECT_EQ(o.MoveControl(handle, 12, 26, 60, 26), 1);
    // The call takes pixels and the model keeps dialog units: 12 / 1.5 = 8, 26 / 1.625 = 16, 60 /
    // 1.5 = 40 and 26 / 1.625 = 16. The failed calls around it return 0.
    EXPECT_EQ(w.at(w.feq("?OK")).at, (Rect{8, 16, 40, 16}));
    EXPECT_EQ(o.MoveControl(handle + 999, 12, 26, 60, 26), 0);
    EXPECT_EQ(o.RedrawControl(0), 0);
    EXPECT_EQ(o.RedrawControl(handle), 1);
    o.BringControlToTop(std::int32_t(handleOf(w)));
    EXPECT_EQ(activeWindowId(), w.id());
}

TEST_F(PelmorPlacing, RedrawAsksEachKindOfControlInItsOwnWay)
{
    Window &w = *open(placingCallerDef()).window;
    const int ocx = w.feq("?Ocx");
    // Puts a recording control in the container, which then stands last in the list. The same one
    // serves every case below, so its log has to be cleared between them.
    ASSERT_TRUE(w.setPropNumber(ocx, 0x7CC6, RecordingControl::kProgId));
    RecordingControl &fake = *recordingControls().back();
    struct Case {
        const char *appType;
        std::vector<std::string> sent;
    };
    // Pairs each kind with exactly what Redraw may send to the control, in order. An empty list
    // means that kind gets nothing, and 3.1 is treated like 3.
    const std::vector<Case> cases = {
        {"3", {"call RedrawControl"}},         {"3.1", {"call RedrawControl"}},
        {"13", {"call RedrawControl"}},        {"2", {"call RecalcLayoutRedrawPanes"}},
        {"6", {"call RedrawPanes"}},           {"22", {"call Redraw"}},
        {"5", {"call Reposition"}},            {"7.2", {}},
        {"18", {"set Visible=0", "set Visible=1"}},
        {"20", {}},                            {"9", {}},
        {"4", {"set VisualTheme=4"}},          // the theme remembered for the kind
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.appType);
        PelmorCommonClass o;
        prepare(o, w, "?Ocx");
        o.AppType = *Decimal::parse(c.appType);
        // The 4 expected in "set VisualTheme=4" is this theme and not the kind number, which
        // happens to be the same. The kind is set first because the theme is remembered for it.
        o.SetCurrentTheme(4);
        // Set-up and the theme call may talk to the control too; clearing here leaves only what
        // Redraw sends.
        fake.log.clear();
        o.Redraw();
        std::vector<std::string> sent;
        for (const std::string &line : fake.log)
            if (line.rfind("returned", 0) != 0)
                sent.push_back(line);
        EXPECT_EQ(sent, c.sent);
        // While a callback is handled, nothing, the region included.
        o.ParentRegion = w.feq("?Rgn");
        o.CallbackInProgress = 1;
        fake.log.clear();
        o.Redraw();
        EXPECT_TRUE(fake.log.empty());
    }
}

WindowDef placingFrameDef()
{
    return WindowDef{.label = "P1$PLACINGFRAME", .type = WindowType::Frame, .caption = "Books", .at = {0, 0, 400, 300}};
}

// The flags decide which boxes the child has, and through them which actions it will obey; an
// empty caption makes a child that the host's list leaves out.
WindowDef placingChildDef(std::string caption, std::uint32_t flags)
{
    return WindowDef{.label = "P1$PLACINGCHILD", .type = WindowType::MdiChild, .caption = std::move(caption),
                     .at = {5, 5, 150, 80}, .flags = flags};
}

TEST_F(PelmorPlacing, MdiActionsAndArrangementOnTheCallersFrame)
{
    Window &frame = *open(placingFrameDef()).window;
    PelmorCommonClass o;
    setTarget(&frame);
    // Needs the frame as target, since this is where the host finds the client area whose handle
    // it keeps in ParentCliHndl.
    o.InitPrepareCommon(-1);   // a container made on the frame
    setTarget(nullptr);
    EXPECT_EQ(o.ParentCliHndl, clientHandleOf(frame));
    EXPECT_EQ(o.WindowsTile(), 0);   // no children yet
    // With no child to act on, the action must simply return.
    o.MdiCtrlsAction("MIN");

    // These references are held while further windows are opened, so open must keep earlier
    // entries where they are.
    testing::OpenedCaller &a = open(placingChildDef("Invoices", wflag::System | wflag::MinBox));
    testing::OpenedCaller &b = open(placingChildDef("Suppliers", wflag::System | wflag::MaxBox));
    testing::OpenedCaller &untitled = open(placingChildDef("", wflag::System));
    testing::OpenedCaller &disabled = open(placingChildDef("Disabled", wflag::System));
    disabled.window->disable(0);
    EXPECT_EQ(o.WindowsTile(), 1);
    EXPECT_EQ(o.WindowsCascade(), 1);
    EXPECT_EQ(o.WindowsArrange(), 1);

    o.MdiFindChildWindows();
    // Four children are open, but the untitled and the disabled one are not listed. The other two
    // come in the order they were opened, at positions counted from 1.
    ASSERT_EQ(o.ChildWindowsQ.records(), 2u);
    o.ChildWindowsQ.get(1);
    EXPECT_EQ(o.ChildWindowsQ.buffer().WndHndl, handleOf(*a.window));
    EXPECT_EQ(o.ChildWindowsQ.buffer().Title.str(), "Invoices");
    o.ChildWindowsQ.get(2);
    EXPECT_EQ(o.ChildWindowsQ.buffer().Title.str(), "Suppliers");
    (void)untitled;

    struct Step {
        testing::OpenedCaller *active;
        const char *action;
        bool iconized, maximized;
    };
    // State carries over from step to step, so the order is part of the test: "MIN" on the first
    // child minimises it and the same action again restores it, and "MAX" on the second does
    // likewise.
    const std::vector<Step> steps = {
        {&a, "MIN", true, false},  {&a, "MIN", false, false},   // a minimised child is restored
        {&a, "MAX", false, false},                               // no maximise box
        {&b, "MAX", false, true},  {&b, "MAX", false, false},
        {&b, "MIN", false, false},                               // no minimise box
        {&b, "min", false, false},                               // compared exactly
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.action) + " on " + s.active->window->prop(0, Prop::Text).text());
        // MdiCtrlsAction takes no window and acts on the active child, so the child must be made
        // active first.
        o.MdiSetChildActive(std::uint32_t(handleOf(*s.active->window)));
        EXPECT_EQ(activeWindowId(), s.active->window->id());
        o.MdiCtrlsAction(s.action);
        EXPECT_EQ(s.active->window->prop(0, Prop::Iconize).truth(), s.iconized);
        EXPECT_EQ(s.active->window->prop(0, Prop::Maximize).truth(), s.maximized);
    }

    // A caller whose window is no frame arranges nothing.
    PelmorCommonClass child;
    // This is the client area of a child and not of a frame, so there is nothing to arrange and
    // "CLS" must leave the window open.
    child.ParentCliHndl = std::int32_t(clientHandleOf(*b.window));
    EXPECT_EQ(child.WindowsTile(), 0);
    child.MdiCtrlsAction("CLS");
    drv.settle();
    EXPECT_TRUE(b.window);

    o.MdiSetChildActive(std::uint32_t(handleOf(*a.window)));
    o.MdiCtrlsAction("CLS");
    // Closing goes through the window's events, so it is complete only after settling. By then the
    // window pointer is null, and the events are read from the caller's record instead.
    drv.settle();
    EXPECT_EQ(a.window, nullptr);
    EXPECT_EQ(a.events.back().first, event::CloseWindow);
}

} // namespace
} // namespace tevo
