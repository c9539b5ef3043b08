// The bar graph and its preferences window on a 1024 x 768 screen through
// the Qt view (offscreen): every text the graph draws shows whole, the
// counts' and percentages' rows inside the window and apart however large
// the legend font, each name in a colour that reads on its bar (light on a
// dark bar) or, over a short bar, on the window; and the preferences
// window's controls inside it, its move buttons saying what they do.
#include <gtest/gtest.h>

// Before any Qt header: the fixture names a member "slots".
#include "tests/listenhance/vantry_dialogs_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include <cstdlib>

#include <string>
#include <vector>

#include "listenhance/vantry_graph.h"
#include "listenhance/vantry_graph_window.h"
#include "runtime/support/drawn_whole.h"
#include "runtime/support/qt_application.h"
#include "runtime/windows/drawing.h"

namespace tevo::testing {
namespace {

// Set before the program's QApplication is made, which is when the tests start.
[[maybe_unused]] const bool kScreen = offscreenScreen(1024, 768);

// People filed by name, counting rows: Abel 6, Cole 5, then one each.
struct GraphOnScreen : ::testing::Test, VantryDialogDriver {
    QtView view;
    WindowView *headless = nullptr;

    GraphOnScreen()
    {
        headless = setWindowView(&view);
        drv.setAfterStep([] { QApplication::processEvents(); });
        for (int i = 0; i < 5; ++i)
            p.add("Abel", "X", 20 + i, "Oslo");
        for (int i = 0; i < 4; ++i)
            p.add("Cole", "Y", 30 + i, "Oslo");
        for (const char *name : {"Dora", "Egon", "Finn", "Gert", "Hans", "Ilse", "Jens", "Kurt"})
            p.add(name, "Z", 40, "Oslo");
        fileRowsByField();
    }
    ~GraphOnScreen() override
    {
        drv.settle();
        setWindowView(headless);
    }
    QWidget *widget(Window &w, int feq) { return view.window(w.id())->widget(feq); }
};

int brightness(const QColor &c) { return (299 * c.red() + 587 * c.green() + 114 * c.blue()) / 1000; }

QColor fromBgr(int colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

TEST_F(GraphOnScreen, EveryTextShowsWholeAndEachNameReadsOnWhatLiesBehindIt)
{
    open();
    for (const char *size : {"12", "22"}) {
        SCOPED_TRACE(std::string("legend font ") + size);
        p.v.VantryPutIni("VantryPreferences", "FontSize", size, p.v.IniFileName);
        graphOn(1);
        ASSERT_NE(graph(), nullptr);
        Window &g = *graph();
        QtWindow *qw = view.window(g.id());
        ASSERT_NE(qw, nullptr);
        QWidget *client = qw->client() ? qw->client() : qw->host();
        EXPECT_EQ(qw->host()->window()->geometry().bottom() < 768, true);
        for (const std::string &fault : drawnFaults(view, g))
            ADD_FAILURE() << fault;

        // The rows under the bars lie inside the client area and apart.
        const std::size_t bars = p.v.QSel->records();
        ASSERT_EQ(bars, 10u);
        for (std::size_t i = 1; i <= bars; ++i) {
            QWidget *count = widget(g, kVantryCountText + int(i));
            QWidget *percent = widget(g, kVantryPercentText + int(i));
            ASSERT_TRUE(count && percent);
            EXPECT_TRUE(count->isVisible() && percent->isVisible());
            EXPECT_LE(percent->geometry().bottom(), client->rect().bottom()) << "percent " << i;
            EXPECT_GE(percent->geometry().top(), count->geometry().bottom() - 1) << "rows " << i;
        }

        // Each name in a colour that stands out from what lies behind its
        // middle: its bar's colour, or the window's own.
        std::vector<Drawing> boxes;
        for (const Drawing &d : g.drawings())
            if (d.kind == Drawing::Kind::Box)
                boxes.push_back(d);
        ASSERT_EQ(boxes.size(), bars);
        for (std::size_t i = 1; i <= bars; ++i) {
            auto *name = qobject_cast<QLabel *>(widget(g, kVantryNameText + int(i)));
            ASSERT_NE(name, nullptr);
            const QPoint middle = name->geometry().center();
            const Drawing &box = boxes[i - 1];
            const bool onBar = QRect(box.x, box.y, box.width, box.height).contains(middle);
            const QColor behind = onBar ? fromBgr(box.color) : client->palette().color(QPalette::Window);
            const QColor ink = name->palette().color(QPalette::WindowText);
            EXPECT_GE(std::abs(brightness(ink) - brightness(behind)), 125)
                << name->text().toStdString() << (onBar ? " on its bar" : " over its bar");
            // A short bar's name stands over it, not half on it.
            if (!onBar) {
                EXPECT_LE(name->geometry().bottom(), box.y) << name->text().toStdString();
            }
        }
        drv.press(g, kVantryGraphOk);
        ASSERT_EQ(graph(), nullptr);
    }
}

TEST_F(GraphOnScreen, ThePreferencesWindowShowsEveryControlWholeAndNoBlankButton)
{
    open();
    graphOn(1);
    ASSERT_NE(graph(), nullptr);
    // The preferences window opens inside the graph's Preferences.
    drv.press(*graph(), kVantryGraphPreferences);
    Window *prefs = topWindow(p.w->thread());
    ASSERT_NE(prefs, nullptr);
    ASSERT_EQ(prefs->definition().label, "VantryPreferences");
    for (const char *tab : {"?TAB2", "?TAB1"}) {
        SCOPED_TRACE(tab);
        drv.chooseTab(*prefs, tab);
        for (const std::string &fault : drawnFaults(view, *prefs))
            ADD_FAILURE() << fault;
    }
    for (const char *button : {"?B:UP", "?B:DOWN"}) {
        auto *b = qobject_cast<QAbstractButton *>(widget(*prefs, prefs->feq(button)));
        ASSERT_NE(b, nullptr) << button;
        EXPECT_TRUE(!b->text().isEmpty() || !b->icon().isNull()) << button << " shows nothing";
    }
    drv.press(*prefs, "?OK");
    ASSERT_NE(graph(), nullptr);
    drv.press(*graph(), kVantryGraphOk);
}

} // namespace
} // namespace tevo::testing
