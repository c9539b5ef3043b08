// Where windows go on screen, under the offscreen platform where geometry
// is real: the frame maximised with no place kept; every window and dialog
// wholly inside the frame's client area or the screen, moved in from a kept
// place outside; a window closed and reopened coming back at the very same
// pixels, unmoved or moved by the user off the dialog-unit grid; a message
// box centred over the window that asked; the print preview resized,
// maximised and reopened at its kept size and zoom.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/message.h"
#include "runtime/qt/qt_dialogs.h"
#include "runtime/qt/qt_frame.h"
#include "runtime/qt/qt_place.h"
#include "runtime/qt/qt_preview.h"
#include "runtime/qt/qt_view.h"
#include "runtime/qt/qt_window.h"
#include "runtime/reports/measure.h"
#include "runtime/support/qt_application.h"
#include "runtime/support/qt_top_level.h"
#include "runtime/support/report_sample.h"
#include "runtime/support/scratch_home.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_place.h"

namespace tevo {
namespace {

using T = ControlType;

WindowDef frameDef()
{
    return WindowDef{
        .label = "P1$APPFRAME",
        .type = WindowType::Frame,
        .caption = "Frame",
        .at = {0, 0, 320, 207},
        .flags = wflag::System | wflag::Resizable | wflag::MaxBox | wflag::MinBox,
        .statusZones = {-1, 80, 120, 45},
        .menu = {{.type = T::Menu, .feq = "?FileMenu", .text = "&File",
                  .children = {{.type = T::Item, .feq = "?Exit", .text = "E&xit"}}}},
    };
}

// A settings form over the frame: a top-level dialog of a fixed size.
WindowDef dialogDef()
{
    return WindowDef{.label = "P1$QUICKWINDOW",
                     .caption = "Financial Periods",
                     .at = {0, 0, 425, 247},
                     .flags = wflag::System | wflag::Gray | wflag::Center,
                     .controls = {{.type = T::Button, .feq = "?OK", .text = "&OK", .at = {370, 228, 45, 14}}}};
}

// A list: an MDI child that can be resized.
WindowDef listDef(int width = 424)
{
    return WindowDef{.label = "P1$QUICKWINDOW",
                     .type = WindowType::MdiChild,
                     .caption = "Bank Accounts",
                     .at = {0, 0, width, 247},
                     .flags = wflag::System | wflag::Gray | wflag::Center | wflag::Resizable | wflag::MaxBox,
                     .controls = {{.type = T::Button, .feq = "?Close", .text = "Cl&ose", .at = {4, 4, 45, 14}}}};
}

QRect outer(const QWidget *w) { return outerGeometry(w); }

// Every edge of r within the area's: its left and top at or past the
// area's, its right and bottom (one past the last pixel) at or before.
bool inside(const QRect &r, const QRect &area)
{
    return r.x() >= area.x() && r.y() >= area.y() && r.x() + r.width() <= area.x() + area.width()
           && r.y() + r.height() <= area.y() + area.height();
}

using testing::openTopLevel;

class Placement : public ::testing::Test {
protected:
    // A window of a procedure on a thread of its own: placed from the INI
    // file as every window is, its place kept there when it closes.
    struct Shown {
        Window *window = nullptr;
        bool ended = false;
        std::function<void()> onUser;
    };

    Placement()
    {
        previous_ = setWindowView(&view_);
        installDialogPresenter(presenter_);
    }
    void TearDown() override
    {
        sched_.requestClose();
        for (int i = 0; i < 50 && sched_.liveThreads() > 0; ++i)
            settle();
        installDialogPresenter(nullptr);
        setWindowView(previous_);
    }

    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QApplication::processEvents();
            sched_.runUntilIdle();
        }
    }

    Shown &open(WindowDef def, std::string section)
    {
        Shown &s = shown_.emplace_back();
        START([this, &s, def = std::move(def), section = std::move(section)] {
            Window w(def);
            restorePlace(&ini_, section, w);
            w.open();
            s.window = &w;
            while (w.accept())
                if (w.event().code == event::User && s.onUser)
                    s.onUser();
            savePlace(&ini_, section, w);
            s.window = nullptr;
            s.ended = true;
        });
        settle();
        return s;
    }
    void close(Shown &s)
    {
        s.window->post(event::CloseWindow);
        settle();
        ASSERT_TRUE(s.ended);
    }
    void keep(const std::string &section, const std::string &place)
    {
        ini_.removeSection(section);
        for (const std::string &line : split(place, ' '))
            ini_.write(section, line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
    }
    static std::vector<std::string> split(const std::string &text, char by)
    {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find(by, at), text.size());
            out.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return out;
    }

    QWidget *host(const Shown &s) { return view_.window(s.window->id())->host(); }
    QRect clientArea() { return view_.frameWindow()->frame()->clientArea(); }
    QRect screen() { return screenArea(nullptr); }

    Scheduler sched_;
    QtView view_;
    WindowView *previous_ = nullptr;
    std::shared_ptr<QtDialogPresenter> presenter_ = std::make_shared<QtDialogPresenter>();
    ScratchFolder dir_;
    IniFile ini_{dir_.at("tevomain.INI")};
    std::deque<Shown> shown_;
};

// With no place kept the frame fills the screen; a window kept anywhere
// opens wholly inside the frame's client area: centred when nothing is
// kept, moved in from a place outside, a list larger than the area shrunk.
TEST_F(Placement, EveryWindowOpensWhollyInsideTheFramesClientArea)
{
    Shown &frame = open(frameDef(), "MainMenu");
    ASSERT_NE(frame.window, nullptr);
    EXPECT_TRUE(frame.window->prop(0, Prop::Maximize).truth());
    EXPECT_TRUE(host(frame)->isMaximized());
    EXPECT_EQ(outer(host(frame)), screen());
    const QRect area = clientArea();
    ASSERT_GT(area.width(), 600);

    const struct {
        const char *what;
        WindowDef def;
        const char *kept;   // "" = none
        bool centred, shrunk;
    } cases[] = {
        {"a dialog with no place kept", dialogDef(), "", true, false},
        {"a list with no place kept", listDef(), "", true, false},
        {"a dialog kept left of and above the frame", dialogDef(), "XPos=-53 YPos=-33", false, false},
        {"a dialog kept past the screen's corner", dialogDef(), "XPos=4000 YPos=3000", false, false},
        {"a list kept off the left", listDef(), "XPos=-400 YPos=10", false, false},
        {"a list kept larger than the area", listDef(), "XPos=-10 YPos=-10 Width=3000 Height=3000", false, true},
    };
    for (const auto &c : cases) {
        keep("Procedure", c.kept);
        Shown &s = open(c.def, "Procedure");
        ASSERT_NE(s.window, nullptr) << c.what;
        const QRect r = outer(host(s));
        EXPECT_TRUE(inside(r, area)) << c.what << ": " << r.x() << "," << r.y() << " " << r.width() << "x"
                                     << r.height();
        if (c.centred) {
            // On the dialog-unit grid: within two pixels of the centre.
            EXPECT_NEAR(r.center().x(), area.center().x(), 2) << c.what;
            EXPECT_NEAR(r.center().y(), area.center().y(), 2) << c.what;
        }
        if (c.shrunk) {
            EXPECT_EQ(r.width(), area.width()) << c.what;
            EXPECT_EQ(r.height(), area.height()) << c.what;
        }
        close(s);
    }
}

// Before the frame opens a window is centred on the screen; a frame kept
// off the screen and larger than it comes back on it, shrunk to it.
TEST_F(Placement, WithoutTheFrameTheScreenIsTheArea)
{
    Shown &first = open(dialogDef(), "SetCurrentPeriods");
    ASSERT_NE(first.window, nullptr);
    QRect r = outer(host(first));
    EXPECT_TRUE(inside(r, screen()));
    EXPECT_NEAR(r.center().x(), screen().center().x(), 2);
    EXPECT_NEAR(r.center().y(), screen().center().y(), 2);
    close(first);

    keep("MainMenu", "Maximize=0 Minimize=0 XPos=-500 YPos=-300 Width=2000 Height=2000");
    Shown &frame = open(frameDef(), "MainMenu");
    ASSERT_NE(frame.window, nullptr);
    EXPECT_FALSE(host(frame)->isMaximized());
    r = outer(host(frame));
    EXPECT_EQ(r, screen()) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

// Closed and reopened twelve times, a window comes back at the very same
// pixels every time: where it first opened, and where the user then moved
// it, to pixels that no place in dialog units converts to.
TEST_F(Placement, AWindowClosedAndReopenedComesBackAtTheSamePlace)
{
    const struct {
        const char *what;
        WindowDef def;
        const char *kept;
    } cases[] = {
        {"a dialog", dialogDef(), ""},
        {"a list", listDef(), "XPos=37 YPos=23"},
        {"the frame", frameDef(), "Maximize=0 Minimize=0 XPos=13 YPos=17 Width=500 Height=300"},
    };
    // The least move right and down that leaves the window off the grid of
    // dialog units counted from its origin.
    const auto offTheGrid = [this](const Shown &s, QPoint origin) {
        const QtWindow &win = *view_.window(s.window->id());
        const QPoint at = win.host()->pos() - origin;
        const Font font = win.windowFont();
        const auto onGrid = [&](int px, bool across) {
            return across ? win.pixelsX(pixelsToDluX(px, view_.measurer(), font)) == px
                          : win.pixelsY(pixelsToDluY(px, view_.measurer(), font)) == px;
        };
        QPoint by(1, 1);
        while (onGrid(at.x() + by.x(), true))
            ++by.rx();
        while (onGrid(at.y() + by.y(), false))
            ++by.ry();
        return by;
    };
    for (const auto &c : cases) {
        Shown *frame = c.def.type == WindowType::Frame ? nullptr : &open(frameDef(), "MainMenu");
        const QPoint origin = c.def.type == WindowType::Window ? clientArea().topLeft() : QPoint(0, 0);
        keep("Procedure", c.kept);
        Shown *s = &open(c.def, "Procedure");
        ASSERT_NE(s->window, nullptr) << c.what;
        for (const bool moved : {false, true}) {
            if (moved)
                host(*s)->move(host(*s)->pos() + offTheGrid(*s, origin));
            const QRect left = outer(host(*s));
            for (int time = 1; time <= 12; ++time) {
                close(*s);
                s = &open(c.def, "Procedure");
                ASSERT_NE(s->window, nullptr) << c.what;
                ASSERT_EQ(outer(host(*s)), left) << c.what << (moved ? ", moved" : "") << ", reopened " << time;
            }
        }
        close(*s);
        if (frame)
            close(*frame);
    }
}

// A message box shows centred over the window whose thread asked, there a
// list and a dialog at the right edge of the frame's client area; a box
// wider than a narrow window there is moved back into the area.
TEST_F(Placement, AMessageBoxIsCentredOverTheWindowThatAsked)
{
    open(frameDef(), "MainMenu");
    const QRect area = clientArea();
    const struct {
        const char *what;
        WindowDef def;
        bool centred;
    } cases[] = {
        {"a list at the right edge", listDef(), true},
        {"a dialog at the right edge", dialogDef(), true},
        {"a narrow list at the right edge", listDef(60), false},
    };
    for (const auto &c : cases) {
        keep("Procedure", "XPos=4000 YPos=100");
        Shown &s = open(c.def, "Procedure");
        ASSERT_NE(s.window, nullptr) << c.what;
        const QRect window = outer(host(s));
        ASSERT_EQ(window.right(), area.right()) << c.what;
        int answer = 0;
        s.onUser = [&answer] { answer = MESSAGE("Remove Tags on all Transactions?", "Initialize Tags",
                                                MessageIcon::Question, button::YesNo); };
        s.window->post(event::User);
        settle();
        auto *box = openTopLevel<QMessageBox>();
        ASSERT_NE(box, nullptr) << c.what;
        const QRect r = outer(box);
        EXPECT_TRUE(inside(r, area)) << c.what;
        EXPECT_NEAR(r.center().y(), window.center().y(), 1) << c.what;
        if (c.centred)
            EXPECT_NEAR(r.center().x(), window.center().x(), 1) << c.what;
        else
            EXPECT_EQ(r.right(), area.right()) << c.what;
        box->button(QMessageBox::Yes)->click();
        settle();
        EXPECT_EQ(answer, button::Yes) << c.what;
        close(s);
    }
}

// Keys typed in a box belong to the box, not to the window it is over:
// Enter answers the box's default button and presses nothing of the
// window's, Esc closes the box and leaves the window open.
TEST_F(Placement, KeysInAMessageBoxAreTheBoxsOwn)
{
    open(frameDef(), "MainMenu");
    WindowDef def = dialogDef();
    def.controls[0].flags = attr::Default;
    Shown &s = open(def, "Procedure");
    ASSERT_NE(s.window, nullptr);
    std::vector<int> answers;
    s.onUser = [&answers] { answers.push_back(MESSAGE("Save the changes?", "Financial Periods",
                                                      MessageIcon::Question, button::YesNo, button::No)); };
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        s.window->post(event::User);
        settle();
        auto *box = openTopLevel<QMessageBox>();
        ASSERT_NE(box, nullptr);
        box->activateWindow();
        QApplication::setActiveWindow(box);
        settle();
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        settle();
        EXPECT_EQ(openTopLevel<QMessageBox>(), nullptr) << "answered";
        ASSERT_NE(s.window, nullptr) << "the window stays open";
    }
    EXPECT_EQ(answers, (std::vector<int>{button::No, button::No}));
}

// The print preview opens at the page's width; the user resizes it, and the
// page area follows; maximises it; closes it maximised. The next preview
// opens maximised at the zoom left, and restored at the size left.
TEST_F(Placement, ThePreviewResizesMaximisesAndReopensAtItsKeptSizeAndZoom)
{
    open(frameDef(), "MainMenu");
    ReportFixedMeasurer measurer;
    sample::Run run(measurer);
    const PageModel model = run.run(sample::rows());
    PreviewOptions options;
    options.iniFile = ini_.path();
    bool ended = false;
    const auto preview = [&] {
        ended = false;
        START([&] {
            previewReport(model, options);
            ended = true;
        });
        settle();
        return findWindow("Print Preview");
    };
    const auto page = [&](Window *w) {
        return qobject_cast<QScrollArea *>(view_.window(w->id())->widget(w->feq("?Page")));
    };
    const auto picture = [](QScrollArea *a) { return qobject_cast<QLabel *>(a->widget())->pixmap().size(); };
    const auto press = [&](Window *w, const char *button) {
        postEvent(w->thread(), userPressed(w->id(), w->feq(button)));
        settle();
    };

    Window *w = preview();
    ASSERT_NE(w, nullptr);
    QWidget *window = view_.window(w->id())->host();
    EXPECT_TRUE(inside(outer(window), clientArea()));
    QScrollArea *area = page(w);
    // The page's width less the room kept for the scroll bar.
    EXPECT_NEAR(picture(area).width(), area->width() - 20, 1);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);

    const QSize before = area->size();
    window->resize(window->width() - 40, window->height() - 50);
    settle();
    // Laid out in dialog units: to within one.
    EXPECT_NEAR(area->width(), before.width() - 40, 2) << "the page area follows the window";
    EXPECT_NEAR(area->height(), before.height() - 50, 2) << "the page area follows the window";
    EXPECT_NEAR(picture(area).width(), area->width() - 20, 1) << "still at the page's width";
    const QSize resized = view_.window(w->id())->client()->size();
    press(w, "?ZoomIn");
    const QSize zoomed = picture(area);

    window->showMaximized();
    settle();
    EXPECT_EQ(outer(window), screen());
    EXPECT_GT(area->width(), before.width()) << "the page area fills the maximised window";
    press(w, "?Close");
    ASSERT_TRUE(ended);
    EXPECT_EQ(ini_.read("_PreviewWindow_", "Maximize"), "1");
    EXPECT_NE(ini_.read("_PreviewWindow_", "Zoom"), "-1") << "a percentage left";

    w = preview();
    ASSERT_NE(w, nullptr);
    window = view_.window(w->id())->host();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(picture(page(w)), zoomed) << "at the zoom left";
    window->showNormal();
    settle();
    EXPECT_EQ(view_.window(w->id())->client()->size(), resized) << "at the size left";
    press(w, "?Close");
    ASSERT_TRUE(ended);
}

} // namespace
} // namespace tevo
