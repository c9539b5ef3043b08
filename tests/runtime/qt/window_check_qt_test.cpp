// Windows of a few shapes under the Qt view (offscreen), checked as drawn
// (runtime/support/window_check.h): shapes the view once drew wrongly now
// show whole; faults of a definition (a control past the edge, under
// another, a text too long for its room, a key's name for a caption) are
// found. The status bar shows a control's text without its access-key mark,
// and the view draws in one style whatever the desktop's.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/support/window_check.h"
#include "runtime/threads/threads.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {
namespace {

using T = ControlType;

#pragma pack(push, 1)
struct NameRow {
    String<12> NAME;
    String<6> CODE;
};
#pragma pack(pop)

// Each label is tied to its member by pointer, so a member added to NameRow also needs a field
// here to be part of the layout.
RecordLayout nameRowLayout()
{
    return layoutOf<NameRow>("NameQ", "", {field("NAME", &NameRow::NAME), field("CODE", &NameRow::CODE)});
}

// Two columns of 60 and 40, 100 in all, so both fit in the lists 184 wide that use this format.
constexpr const char *kNameFormat = "60L(2)|M~Name~@s12@40L(2)|M~Code~@s6@";

// The default size sets what counts as inside. A button at x 150 and 45 wide ends at 195 of 200
// and fits, while one at x 170 ends at 215 and must be found outside.
WindowDef shape(std::vector<ControlDef> controls, int width = 200, int height = 120)
{
    return {.label = "P1$WINDOW", .caption = "Shape", .at = {0, 0, width, height}, .controls = std::move(controls)};
}

ControlDef entryAt(std::string feq, int x, int y, int width = 50)
{
    return {.type = T::Entry, .feq = std::move(feq), .at = {x, y, width, 10}, .picture = "@s10"};
}

// One window and the exact result expected of it. An empty set is a claim too: the check must stay
// silent on that shape.
struct Case {
    const char *name;
    WindowDef def;
    std::set<std::string> faults;   // "label: what" of every fault the check must find, no more
};

std::vector<Case> cases()
{
    // The shapes are built so that just the named fault can arise. For the covered entry, ?Under
    // spans x 8 to 68 and ?Over 20 to 80 on the same row, so they overlap from 20 to 68. In the
    // radio case both letters have a button, but only the one 16 wide is too narrow; its neighbour
    // of 20 must pass.
    return {
        // The view's own drawing: nothing to find.
        {"a list declared before the sheet it lies over",
         shape({{.type = T::List, .feq = "?List", .at = {8, 30, 184, 60}, .format = kNameFormat, .from = "NameQ"},
                {.type = T::Sheet, .feq = "?Sheet", .at = {4, 4, 192, 92},
                 .children = {{.type = T::Tab, .feq = "?ByName", .text = "By &Name",
                               .children = {{.type = T::Prompt, .text = "Name:", .at = {8, 16, 30, 10}},
                                            entryAt("?Locator", 40, 16)}}}},
                {.type = T::Button, .feq = "?Close", .text = "Cl&ose", .at = {150, 100, 45, 14}}}),
         {}},
        {"headings of no width with access keys",
         shape({{.type = T::String, .feq = "?FromColumn", .text = "&From", .at = {60, 8, 0, 10}},
                {.type = T::String, .feq = "?ToColumn", .text = "&To", .at = {120, 8, 0, 10}},
                entryAt("?From", 60, 22), entryAt("?To", 120, 22)}),
         {}},
        {"a text box between two entries",
         shape({entryAt("?Before", 8, 8), {.type = T::Text, .feq = "?Notes", .at = {8, 22, 120, 30}},
                entryAt("?After", 8, 60)}),
         {}},
        {"a list of rows between two entries",
         shape({entryAt("?Before", 8, 8),
                {.type = T::List, .feq = "?List", .at = {8, 22, 184, 50}, .format = kNameFormat, .from = "NameQ"},
                entryAt("?After", 8, 80)}),
         {}},
        {"captions of more room than a narrow sheet has",
         shape({{.type = T::Sheet, .feq = "?Sheet", .at = {4, 4, 250, 60},
                 .children = {{.type = T::Tab, .text = "Current &Periods"},
                              {.type = T::Tab, .text = "System &Integration"},
                              {.type = T::Tab, .text = "&Default Values"},
                              {.type = T::Tab, .text = "&GL Accounts"}}}},
               260, 80),
         {}},
        // A definition's own faults.
        {"a button past the window's edge",
         shape({{.type = T::Button, .feq = "?OK", .text = "&OK", .at = {170, 100, 45, 14}}}),
         {"?OK: outside its window"}},
        {"an entry under one declared after it", shape({entryAt("?Under", 8, 8, 60), entryAt("?Over", 20, 8, 60)}),
         {"?Under: covered"}},
        {"a prompt narrower than its text",
         shape({{.type = T::Prompt, .feq = "?Code:Prompt", .text = "Customer &Reference:", .at = {8, 8, 40, 10}},
                entryAt("?Code", 50, 8)}),
         {"?Code:Prompt: text cut"}},
        {"a button narrower than its caption",
         shape({{.type = T::Button, .feq = "?Create", .text = "Create &Payment", .at = {8, 8, 45, 14}}}),
         {"?Create: text cut"}},
        {"a radio with no room for its letter",
         shape({{.type = T::Option, .feq = "?Kind", .at = {8, 8, 60, 16},
                 .children = {{.type = T::Radio, .feq = "?Kind:M", .text = "&M", .at = {12, 11, 16, 10}, .value = "M"},
                              {.type = T::Radio, .feq = "?Kind:I", .text = "&I", .at = {32, 11, 20, 10}, .value = "I"}}}}),
         {"?Kind:M: text cut"}},
        {"a tab named by its key",
         shape({{.type = T::Sheet, .feq = "?Sheet", .at = {4, 4, 192, 60},
                 .children = {{.type = T::Tab, .text = "TER:CodeKey"}}}}),
         {"?Sheet: key name shown"}},
    };
}

// Runs one window at a time. The window lives on its own logical thread, and window_ is how the
// test body reaches it between calls to settle().
class WindowCheck : public testing::QtViewFixture {
protected:
    // The definition on a logical thread of its own, rows in its lists.
    Window *open(const WindowDef &def)
    {
        // The definition is captured by value, so the thread has its own copy whatever becomes of
        // the caller's. The queue is bound before the window opens, so the lists have their rows
        // from the first drawing.
        START([this, def] {
            Window w(def);
            w.bindQueue("NameQ", rows_);
            w.open();
            window_ = &w;
            // The empty loop keeps w alive, since w is local to this lambda. It runs until the
            // test posts CloseWindow.
            while (w.accept()) {
            }
            // Cleared before w is destroyed, so window_ never points at a window that is gone.
            window_ = nullptr;
        });
        // START's thread must get its turn before window_ can be read. If the window did not open,
        // null is returned, which is why the tests assert on the result first.
        settle();
        return window_;
    }
    // Call it only while a window is open, as window_ is dereferenced without a test.
    QtWindow &shown() { return *view_.window(window_->id()); }

    void SetUp() override
    {
        // The buffer is filled first and then added, so each pass leaves one row. Three rows are
        // enough for the lists to draw text under their headings.
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            rows_.buffer().NAME = name;
            rows_.buffer().CODE = "C1";
            rows_.add();
        }
    }

    // One queue serves every window of a test, bound by reference to the fixture and not rebuilt
    // between cases.
    TypedQueue<NameRow> rows_{nameRowLayout()};
    Window *window_ = nullptr;
};

TEST_F(WindowCheck, FindsEveryFaultOfAShapeAndNoOther)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        Window *w = open(c.def);
        ASSERT_NE(w, nullptr);
        std::set<std::string> found;
        std::string told;
        // The check is handed settle() so that it can let the view catch up while it goes through
        // the pages.
        for (const testing::DrawnFault &f : testing::checkEveryPage(shown(), [this] { settle(); })) {
            // Built in the same "label: what" form as Case::faults. Being a set, it counts a fault
            // once even if it turns up on several pages.
            found.insert(f.control + ": " + f.what);
            told += "\n  " + testing::faultText(f);
        }
        // Equality fails both on a missing fault and on an extra one; told adds the full text of
        // what was found.
        EXPECT_EQ(found, c.faults) << told;
        // The window must be closed and its thread run to its end before the next case, or two
        // windows would share window_.
        w->post(event::CloseWindow);
        settle();
    }
}

// A control's status-bar text is often its prompt: shown without the
// access-key mark, "&&" as one "&"; a menu item's alike.
TEST_F(WindowCheck, TheStatusBarShowsTextsWithoutTheirAccessKeyMarks)
{
    // The two messages cover both rules: a single mark is dropped from "C&ustomer", and in "Cost
    // && &Price" the pair becomes one "&" while the mark before Price goes, giving "Cost & Price".
    WindowDef def = shape({{.type = T::Entry, .feq = "?Reference", .at = {8, 8, 60, 10}, .picture = "@s10",
                            .msg = "C&ustomer Reference:"},
                           {.type = T::Entry, .feq = "?Price", .at = {8, 22, 60, 10}, .picture = "@s10",
                            .msg = "Cost && &Price"}});
    def.statusZones = {-1};
    def.menu = {{.type = T::Menu, .text = "&File",
                 .children = {{.type = T::Item, .feq = "?Open", .text = "&Open", .msg = "&Open a file"}}}};
    Window *w = open(def);
    ASSERT_NE(w, nullptr);
    QWidget *host = shown().host();
    auto *bar = host->findChild<QStatusBar *>();
    ASSERT_NE(bar, nullptr);
    const struct {
        const char *control;
        const char *shown;
    } texts[] = {{"?Reference", "Customer Reference:"}, {"?Price", "Cost & Price"}};
    host->activateWindow();
    // Qt gives keyboard focus only within the active window, so without this the setFocus calls
    // below would not bring focus to the entries.
    QApplication::setActiveWindow(host);
    for (const auto &t : texts) {
        shown().widget(w->feq(t.control))->setFocus(Qt::MouseFocusReason);
        // The message is read only after pending work has run, since it follows from the change of
        // focus.
        settle();
        EXPECT_EQ(bar->currentMessage().toStdString(), t.shown) << t.control;
    }
    // From here on this local hides the fixture's open(), so no further window can be opened by
    // that name in this scope.
    QAction *open = nullptr;
    // findChildren searches all levels, so it reaches an action inside the File menu. The action's
    // own text still has its mark, which is why the match is on "&Open" while the status tip must
    // have none.
    for (QAction *a : host->findChild<QMenuBar *>()->findChildren<QAction *>())
        if (a->text() == "&Open")
            open = a;
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->statusTip().toStdString(), "Open a file");
    w->post(event::CloseWindow);
    settle();
}

TEST(WindowCheckStyle, TheViewDrawsInOneStyleWhateverTheDesktops)
{
    QApplication::setStyle(QStringLiteral("Windows"));
    // Makes sure the style really changed; were it already fusion, the last check would prove
    // nothing.
    ASSERT_EQ(QApplication::style()->name().toStdString(), "windows");
    // The view is not used further: constructing it is what sets the application's style.
    QtView view;
    EXPECT_EQ(QApplication::style()->name().toStdString(), "fusion");
}

} // namespace
} // namespace tevo
