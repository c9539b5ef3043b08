// Window message hooks: a control's own hook before its window's, a hook
// replaced and chained to, an answer that takes the message or lets it go,
// nothing installed on what is not open, an unregistered hook never called,
// and a window's hooks gone when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window_hooks.h"

namespace tevo {
namespace {

const WindowDefRegistration hookedWindowDef("tevotest$window_hooks", {
    .label = "P1$HOOKED",
    .caption = "Hooked",
    .at = {0, 0, 120, 60},
    .controls = {
        {.type = ControlType::Button, .feq = "?One", .text = "One", .at = {2, 2, 40, 14}},
        {.type = ControlType::Button, .feq = "?Two", .text = "Two", .at = {50, 2, 40, 14}},
    },
});

struct HookedWindow : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::vector<std::string> calls;

    Window &open()
    {
        drv.start([this] {
            Window w(windowDef("tevotest$window_hooks", "P1$HOOKED"), "Hooked");
            w.open();
            while (w.accept()) {
            }
        });
        return drv.window("Hooked");
    }
    long hook(const std::string &name, bool takes)
    {
        return registerWindowHook([this, name, takes](const WindowMessage &m) {
            calls.push_back(name + (m.kind == WindowMessage::Wheel ? " wheel " + std::to_string(m.steps) : " move") +
                            " " + std::to_string(m.handle & 0xFFFF));
            return takes;
        });
    }
};

TEST_F(HookedWindow, AControlsHookComesBeforeItsWindowsAndAReplacedOneCanBeChainedTo)
{
    Window &w = open();
    const long windowHook = hook("window", false);
    const long first = hook("first", true);
    EXPECT_EQ(setWindowHook(handleOf(w), windowHook), 0);
    EXPECT_EQ(setWindowHook(handleOf(w, w.feq("?One")), first), 0);
    long chainTo = 0;
    const long second = registerWindowHook([&](const WindowMessage &m) {
        calls.push_back("second");
        return callWindowHook(chainTo, m);
    });
    chainTo = setWindowHook(handleOf(w, w.feq("?One")), second);
    EXPECT_EQ(chainTo, first);
    EXPECT_EQ(windowHookOf(handleOf(w, w.feq("?One"))), second);

    EXPECT_TRUE(drv.wheel(w, "?One", -1));     // the control's own, chained to the first
    EXPECT_FALSE(drv.wheel(w, "?Two", 1));     // none of its own: the window's, which lets it go
    EXPECT_FALSE(drv.hover(w, ""));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first wheel -1 1", "window wheel 1 0", "window move 0"}));

    unregisterWindowHook(first);
    calls.clear();
    EXPECT_FALSE(drv.wheel(w, "?One", 1));     // chained to a hook that is gone: nothing takes it
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(callWindowHook(0, WindowMessage{}));
    for (const long id : {windowHook, second})
        unregisterWindowHook(id);
    drv.close(w);
}

TEST_F(HookedWindow, HooksAreInstalledOnlyOnWhatIsOpenAndGoWithTheirWindow)
{
    Window &w = open();
    const long id = hook("h", true);
    const long long window = handleOf(w), one = handleOf(w, w.feq("?One"));
    EXPECT_EQ(setWindowHook(handleOf(w, 99), id), 0);   // no such control
    EXPECT_EQ(windowHookOf(handleOf(w, 99)), 0);
    setWindowHook(window, id);
    setWindowHook(one, id);
    drv.close(w);
    EXPECT_EQ(windowHookOf(window), 0);
    EXPECT_EQ(windowHookOf(one), 0);
    EXPECT_EQ(setWindowHook(window, id), 0);   // closed: nothing installed
    EXPECT_EQ(windowHookOf(window), 0);
    unregisterWindowHook(id);
}

} // namespace
} // namespace tevo
