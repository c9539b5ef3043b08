// The host window of a kind-"F" outside control under the offscreen Qt
// platform: a top-level window of its own in front of its caller's window,
// hidden while WindowHide is 1 and shown while it is 0, gone with its host
// thread.
#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "runtime/support/qt_application.h"
#include "runtime/support/qt_view_fixture.h"
#include "runtime/qt/qt_window.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo {
namespace {

class PelmorHostQt : public testing::QtViewFixture {
protected:
    PelmorHostQt() { pelmorModuleStartup(); }
    ~PelmorHostQt() override { pelmorModuleShutdown(); }

    // The caller's window on a thread of its own, preparing `o` there.
    void startCaller(PelmorCommonClass &o)
    {
        START([this, &o] {
            Window w(WindowDef{.label = "P1$CALLER", .caption = "Caller", .at = {0, 0, 300, 200}});
            w.open();
            caller_ = w.id();
            o.InitPrepare(0);
            while (w.accept()) {
            }
        });
        settle();
    }
    QWidget *topOf(int windowId)
    {
        QtWindow *w = view_.window(windowId);
        return w && w->host() ? w->host()->window() : nullptr;
    }

    int caller_ = 0;
};

TEST_F(PelmorHostQt, TheHostWindowIsOwnedByItsCallerAndHiddenAsAsked)
{
    for (int hide : {1, 0}) {
        SCOPED_TRACE("WindowHide " + std::to_string(hide));
        PelmorCommonClass o;
        o.AppType = Decimal(20);
        o.WindowHide = std::uint8_t(hide);
        o.WindowDockPosition = 16;
        o.WindowWidth = 200;
        o.WindowHeight = 120;
        startCaller(o);
        ASSERT_TRUE(o.OcxWindow);
        const int host = o.OcxWindow.id();
        QWidget *hostTop = topOf(host);
        QWidget *callerTop = topOf(caller_);
        ASSERT_NE(hostTop, nullptr);
        ASSERT_NE(callerTop, nullptr);
        EXPECT_NE(hostTop, callerTop);
        EXPECT_EQ(hostTop->parentWidget(), callerTop);   // kept in front of its owner
        EXPECT_EQ(hostTop->isVisible(), hide == 0);
        EXPECT_EQ(o.InitCompleteFlag, 1);

        o.CloseOcxWindow();
        for (int i = 0; i < 20 && findWindow(host); ++i)
            settle();
        EXPECT_EQ(findWindow(host), nullptr);
        EXPECT_EQ(view_.window(host), nullptr);
        EXPECT_EQ(o.OcxThread, 0);
        findWindow(caller_)->post(event::CloseWindow);
        settle();
    }
}

} // namespace
} // namespace tevo
