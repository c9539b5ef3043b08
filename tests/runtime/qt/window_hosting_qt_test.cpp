// The Qt view of what windows that host outside controls need, under the
// offscreen platform: a window hidden and shown through its own Hide (and
// opened hidden), the menu bar taken off with its height, a user's resize
// reaching the model with DoResize after Sized, edit commands on a typed
// entry through the clipboard service, a window in front of its owner of
// another thread, the pointer followed and a click at it, and the frame's
// watch of its children and client area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_scheduler.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/system/clipboard.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/mdi.h"
#include "runtime/windows/pointer.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_watch.h"

namespace tevo {
namespace {

using T = ControlType;

// What a test can see of a window on another thread. window is set once the window has opened and
// is null again after it closes; codes keeps the events in the order they were accepted.
struct Hosted {
    Window *window = nullptr;
    std::vector<int> codes;
    bool saw(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

// The first menu and the two controls are shared by most tests here, which find them by the labels
// ?Name and ?OK. Renaming one breaks those lookups.
WindowDef editWindow(std::uint32_t flags = wflag::System | wflag::Resizable)
{
    return WindowDef{
        .label = "P1$HOSTED",
        .caption = "Hosted",
        .at = {10, 10, 200, 100},
        .flags = flags,
        .menu = {{.type = T::Menu, .feq = "?File", .text = "&File",
                  .children = {{.type = T::Item, .feq = "?Exit", .text = "E&xit"}}}},
        .controls = {
            {.type = T::Entry, .feq = "?Name", .at = {10, 10, 100, 12}, .picture = "@s30"},
            {.type = T::Button, .feq = "?OK", .text = "OK", .at = {10, 40, 50, 14}},
        },
    };
}

class HostingView : public testing::QtViewFixture {
protected:
    // An owner of 0 is what callers pass for a window without one. The reference returned stays
    // good for the whole test, even after the window has closed.
    Hosted &open(WindowDef def, int owner = 0, bool hidden = false)
    {
        // A deque keeps references to its elements valid when more are added at the end. The
        // running threads and the test both hold such references, so a vector would leave them
        // dangling on growth.
        Hosted &h = hosted_.emplace_back();
        START([&h, def = std::move(def), owner, hidden] {
            Window w(def);
            w.setOwner(owner);
            // Hidden before open(), so the window is never shown first and then taken away.
            if (hidden)
                w.hide(0);
            w.open();
            h.window = &w;
            // Only the code is kept, and only for events that accept() delivers before the loop
            // ends.
            while (w.accept())
                h.codes.push_back(w.event().code);
            h.window = nullptr;
        });
        settle();
        return h;
    }
    // Valid only while h.window is set, that is between opening and closing.
    QtWindow &shown(const Hosted &h) { return *view_.window(h.window->id()); }

    std::deque<Hosted> hosted_;
};

TEST_F(HostingView, HideOfTheWindowItselfHidesItsHost)
{
    Hosted &h = open(editWindow());
    QWidget *host = shown(h).host();
    ASSERT_TRUE(host->isVisible());
    // Control number 0 stands for the window itself, so this hides the whole host widget and not a
    // control in it.
    h.window->setProp(0, Prop::Hide, 1);
    settle();
    EXPECT_FALSE(host->isVisible());
    h.window->setProp(0, Prop::Hide, 0);
    settle();
    EXPECT_TRUE(host->isVisible());

    Hosted &later = open(editWindow(), 0, true);
    EXPECT_FALSE(shown(later).host()->isVisible()) << "opened hidden, it waits to be shown";
    // Undoes the hide(0) made before opening; the host already exists and only becomes visible.
    later.window->unhide(0);
    settle();
    EXPECT_TRUE(shown(later).host()->isVisible());
}

TEST_F(HostingView, TheMenuBarComesOffAndItsHeightIsTheBars)
{
    Hosted &h = open(editWindow());
    QMenuBar *bar = shown(h).menuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // Read while the bar is still shown, before it is taken off below.
    EXPECT_EQ(h.window->menuBarHeight(), bar->sizeHint().height());
    EXPECT_GT(h.window->menuBarHeight(), 0);
    h.window->setMenuBar(false);
    settle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(h.window->hasMenuBar());
}

TEST_F(HostingView, AUsersResizeReachesTheModelThenDoResize)
{
    Hosted &h = open(editWindow());
    QWidget *host = shown(h).host();
    // Taken before the resize as the base for the last check.
    const int before = int(h.window->prop(0, Prop::Width).number().toInt64());
    // Events from opening are dropped, so a Sized found below can only come from the resize.
    h.codes.clear();
    host->resize(host->width() + 60, host->height() + 26);
    settle();
    const auto sized = std::find(h.codes.begin(), h.codes.end(), event::Sized);
    ASSERT_NE(sized, h.codes.end());
    // Guards the next line, which reads the element after Sized; nothing may come between the two
    // events.
    ASSERT_NE(sized + 1, h.codes.end());
    EXPECT_EQ(*(sized + 1), event::DoResize);
    // The client area in dialog units, as placement reads it back.
    EXPECT_EQ(h.window->at(0).at, shown(h).placement());
    // Only growth is checked: the host grows by 60 pixels, while the model counts in dialog units.
    EXPECT_GT(h.window->prop(0, Prop::Width).number().toInt64(), before);
}

TEST_F(HostingView, EditCommandsActOnTheTypedEntryThroughTheClipboardService)
{
    auto clip = std::make_shared<MemoryClipboard>();
    // The service is shared by the process, so the one in place before is kept and put back at the
    // end.
    auto previous = installClipboard(clip);
    Hosted &h = open(editWindow());
    auto *edit = qobject_cast<QLineEdit *>(shown(h).widget(h.window->feq("?Name")));
    ASSERT_NE(edit, nullptr);
    // setText also clears the modified flag and the undo history, so what is seen below comes from
    // the edit commands alone.
    edit->setText(QStringLiteral("Acme Trading"));
    // Five characters take in the blank after "Acme", so the cut leaves "Trading" without a
    // leading blank.
    edit->setSelection(0, 5);
    const int name = h.window->feq("?Name");
    EXPECT_TRUE(h.window->edit(EditCommand::Cut, name));
    EXPECT_EQ(clip->text(), "Acme ");
    EXPECT_EQ(edit->text(), QStringLiteral("Trading"));
    EXPECT_TRUE(edit->isModified()) << "taken in when the entry is accepted";
    // Moves the cursor to the end with no selection, so the paste appends instead of replacing
    // text.
    edit->end(false);
    EXPECT_TRUE(h.window->edit(EditCommand::Paste, name));
    EXPECT_EQ(edit->text(), QStringLiteral("TradingAcme "));
    EXPECT_TRUE(h.window->edit(EditCommand::SelectAll, name));
    EXPECT_EQ(edit->selectedText(), edit->text());
    // Takes back the paste alone: "TradingAcme " returns to "Trading", not to the text before the
    // cut.
    EXPECT_TRUE(h.window->edit(EditCommand::Undo, name));
    EXPECT_EQ(edit->text(), QStringLiteral("Trading"));
    installClipboard(previous);
}

TEST_F(HostingView, AnOwnedWindowOfAnotherThreadStaysInFrontOfItsOwner)
{
    Hosted &owner = open(editWindow());
    Hosted &host = open(WindowDef{.label = "P182$HOST", .at = {0, 0, 80, 40}}, owner.window->id());
    ASSERT_NE(owner.window->thread(), host.window->thread());
    QWidget *hostTop = shown(host).host();
    // The host is a top-level window and yet has a Qt parent. That pairing keeps it above the
    // owner without placing it inside.
    ASSERT_TRUE(hostTop->isWindow());
    EXPECT_EQ(hostTop->parentWidget(), shown(owner).host()->window());
    EXPECT_TRUE(shown(owner).host()->isEnabled()) << "the owner takes input still";
}

TEST_F(HostingView, ThePointerFollowsTheMouseAndAClickThereReachesTheButton)
{
    Hosted &h = open(editWindow());
    QWidget *button = shown(h).widget(h.window->feq("?OK"));
    ASSERT_NE(button, nullptr);
    const QPoint local(button->width() / 2, button->height() / 2);
    const QPoint global = button->mapToGlobal(local);
    // The event carries both positions: the local one for the button, the global one that
    // pointerPosition() must report. No button is pressed, so this is a move only.
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the position can be checked without settle().
    QApplication::sendEvent(button, &move);
    EXPECT_EQ(pointerPosition(), (ScreenPoint{global.x(), global.y()}));
    h.codes.clear();
    // No position is passed: the click lands where the move above left the pointer, in the middle
    // of ?OK.
    EXPECT_TRUE(clickAtPointer(mousebutton::Left));
    settle();
    EXPECT_TRUE(h.saw(event::Accepted));
}

TEST_F(HostingView, TheFramesWatchSeesChildrenAndTheClientAreasFocus)
{
    Hosted &frame = open(WindowDef{.label = "P1$FRAME", .type = WindowType::Frame, .caption = "Books",
                                   .at = {0, 0, 400, 300}});
    std::vector<WatchEvent> seen;
    // Set before the child opens, or its opening would be missed. The callback writes to the local
    // seen, so the events can be counted exactly.
    watchWindow(frame.window->id(), [&seen](const WatchEvent &e) { seen.push_back(e); });
    WindowDef child = editWindow();
    child.type = WindowType::MdiChild;
    child.caption = "Invoices";
    Hosted &c = open(child);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].kind, WatchEvent::ChildOpened);
    EXPECT_EQ(seen[0].title, "Invoices");
    // Emptied so that the counts below start at zero: two focus events, then the child's closing
    // as the third.
    seen.clear();
    QMdiArea *area = shown(frame).frame()->area();
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason), in(QEvent::FocusIn, Qt::OtherFocusReason);
    // Sent straight to the area, so the test does not depend on a real change of focus between
    // windows.
    QApplication::sendEvent(area, &out);
    QApplication::sendEvent(area, &in);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, WatchEvent::ClientFocusLost);
    EXPECT_EQ(seen[1].kind, WatchEvent::ClientFocusGained);
    c.window->post(event::CloseWindow);
    settle();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].kind, WatchEvent::ChildClosed);
    EXPECT_EQ(arrangeMdi(MdiArrangement::Tile), 0) << "no child left to arrange";
}

} // namespace
} // namespace tevo
