// Named values on handles: kept per window or control, names without
// regard to case, refused on a handle that names nothing, and gone with
// the window's close.
#include <gtest/gtest.h>

#include "runtime/threads/threads.h"
#include "runtime/windows/handle_props.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace tevo {
namespace handle_props_test {

TEST(HandleProps, ValuesLiveOnTheirHandleUntilTheWindowCloses)
{
    Scheduler sched;
    Headless drv{sched};
    Window *opened = nullptr;
    // The window is a local of the procedure, so its address is only good while the loop runs.
    // Setting the pointer back to null after the loop lets the test see that the procedure got
    // past it.
    drv.start([&opened] {
        Window w(WindowDef{.label = "P1$TAGGED", .caption = "Tagged",
                           .controls = {{.type = ControlType::Button, .feq = "?OK", .text = "&OK"}}});
        w.open();
        opened = &w;
        while (w.accept()) {
        }
        opened = nullptr;
    });
    ASSERT_NE(opened, nullptr);
    Window &w = *opened;
    // Both handles are kept as plain numbers, so they can still be asked about after the close,
    // when w no longer refers to a window.
    const long long window = handleOf(w), button = handleOf(w, w.feq("?OK"));

    EXPECT_TRUE(setHandleProp(window, "PELMOR000_CLASS", 4711));
    // The same name on the button must not overwrite the window's 4711.
    EXPECT_TRUE(setHandleProp(button, "PELMOR000_CLASS", 42));
    EXPECT_EQ(handleProp(window, "pelmor000_class"), 4711);
    EXPECT_EQ(handleProp(button, "PELMOR000_CLASS"), 42);
    EXPECT_EQ(handleProp(window, "PELMOR000_WNDPROC"), 0);
    EXPECT_FALSE(setHandleProp(0, "X", 1));
    EXPECT_FALSE(setHandleProp(window + 999, "X", 1));
    EXPECT_EQ(handleProp(window + 999, "X"), 0);

    // Removing hands back the value taken away. A second removal gives 0, as reading a name never
    // set does.
    EXPECT_EQ(removeHandleProp(button, "PELMOR000_CLASS"), 42);
    EXPECT_EQ(removeHandleProp(button, "PELMOR000_CLASS"), 0);
    EXPECT_EQ(handleProp(button, "PELMOR000_CLASS"), 0);

    drv.close(w);
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(handleProp(window, "PELMOR000_CLASS"), 0);
    EXPECT_EQ(removeHandleProp(window, "PELMOR000_CLASS"), 0);
}

} // namespace handle_props_test
} // namespace tevo
