// A message run in its window, driven headless: presses in each mode and
// their answers, the arrow keys, Esc and a close refused, the copy key,
// closing on request (CloseNow) and a program close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/system/clipboard.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "windowaddons/messagebox/brill_standard_message.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {
namespace msgbase_events {

// A message object that also answers a test's request to close it, sent
// to its window as event::User + closeAll.
struct Closable : BrillStandardMessageClass {
    void TakeEvent() override
    {
        const Event &e = messageWindow()->event();
        if (e.code == event::User || e.code == event::User + 1)
            CloseNow(e.code - event::User);
        else
            BrillStandardMessageClass::TakeEvent();
    }
};

struct MessageRun : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    std::shared_ptr<ClipboardService> previousClipboard = installClipboard(std::make_shared<MemoryClipboard>());
    Closable m;
    int answer = -1;
    int thread = 0;

    ~MessageRun() override { installClipboard(previousClipboard); }

    // Shows a message on a thread of its own; the message window is open
    // (or already answered) when it returns.
    Window *show(std::string buttons, int defaultButton = 0, int style = 0, std::string text = "Text|More")
    {
        answer = -1;
        thread = drv.start([this, buttons, defaultButton, style, text] {
            m.Init(0, 0);
            answer = RunBrillMessage(m, text, "Question", "", buttons, defaultButton, style);
        });
        return drv.isOpen("Question") ? &drv.window("Question") : nullptr;
    }
    void press(Window &w, int n) { drv.press(w, messageButtonLabel(n)); }
};

struct PressCase {
    const char *buttons;
    int defaultButton;
    int pressed;
    int answer;
};

TEST_F(MessageRun, APressAnswersByMaskValueOrPosition)
{
    const PressCase cases[] = {
        {"", 0, 1, 1},          // one OK
        {"6", 4, 1, 2},         // Yes and No: Yes
        {"6", 4, 2, 4},         // No
        {"0", 0, 1, 1},         // a mask without buttons: OK
        {"A|B|C", 2, 3, 3},     // captions: the position
        {"Go", 0, 1, 1},
    };
    for (const PressCase &c : cases) {
        Window *w = show(c.buttons, c.defaultButton);
        ASSERT_NE(w, nullptr) << c.buttons;
        const int id = w->id();
        press(*w, c.pressed);
        EXPECT_TRUE(drv.waitClosed(id)) << c.buttons;
        EXPECT_EQ(answer, c.answer) << c.buttons;
        EXPECT_EQ(m.ButtonPressed, c.pressed) << c.buttons;
    }
}

TEST_F(MessageRun, TheFocusStartsOnTheDefaultButton)
{
    Window *w = show("A|B|C", 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->focus(), 2);
    EXPECT_TRUE(w->prop(2, Prop::Default).truth());
}

TEST_F(MessageRun, ArrowKeysMoveAlongTheRowAndStopAtItsEnds)
{
    Window *w = show("A|B|C", 3);
    ASSERT_NE(w, nullptr);
    drv.key(*w, "", key::Right);
    EXPECT_EQ(w->focus(), 3);
    drv.key(*w, "", key::Left);
    drv.key(*w, "", key::Left);
    EXPECT_EQ(w->focus(), 1);
    drv.key(*w, "", key::Left);
    EXPECT_EQ(w->focus(), 1);
    drv.key(*w, "", key::Right);
    EXPECT_EQ(w->focus(), 2);

    press(*w, 1);
    Window *one = show("Only");
    ASSERT_NE(one, nullptr);
    drv.key(*one, "", key::Right);
    drv.key(*one, "", key::Left);
    EXPECT_EQ(one->focus(), 1);
}

TEST_F(MessageRun, EscAltF4AndTheCloseBoxLeaveTheMessageOpen)
{
    Window *w = show("6", 2);
    ASSERT_NE(w, nullptr);
    drv.key(*w, "", key::Esc);
    drv.key(*w, "", key::AltF4);
    drv.close(*w);
    ASSERT_TRUE(drv.isOpen("Question"));
    EXPECT_EQ(answer, -1);
    press(*w, 2);
    EXPECT_EQ(answer, 4);
}

TEST_F(MessageRun, TheCopyKeyPutsTheTextOnTheClipboard)
{
    struct Case {
        const char *setting;
        int style;
        int key;   // 0: no copy key is alerted
    };
    const Case cases[] = {{"580", 0, 580}, {"", 2, key::Ctrl | 'C'}, {"580", 2, 580}, {"", 0, 0}};
    for (const Case &c : cases) {
        m.SetGlobalSetting("CopyKey", c.setting);
        clipboard()->setText("before");
        Window *w = show("", 0, c.style, "First|Second  ");
        ASSERT_NE(w, nullptr);
        if (c.key == 0) {
            EXPECT_FALSE(w->alerted(0, key::Ctrl | 'C'));
        } else {
            drv.key(*w, "", c.key);
            EXPECT_EQ(clipboard()->text(), "First\r\nSecond") << c.setting << " " << c.style;
        }
        press(*w, 1);
    }
}

TEST_F(MessageRun, CloseNowAnswersWithTheDefaultOrTheFirstButton)
{
    // Default given: the default answers.
    Window *w = show("A|B", 2);
    ASSERT_NE(w, nullptr);
    postEvent(thread, Event{.code = event::User, .window = w->id()});
    drv.settle();
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(m._CloseAllWindows, 0);

    // Neither a default nor closeAll: nothing happens.
    w = show("A|B");
    ASSERT_NE(w, nullptr);
    postEvent(thread, Event{.code = event::User, .window = w->id()});
    drv.settle();
    EXPECT_TRUE(drv.isOpen("Question"));

    // closeAll: the first button, and every later message at once.
    postEvent(thread, Event{.code = event::User + 1, .window = w->id()});
    drv.settle();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(m._CloseAllWindows, 1);
    EXPECT_EQ(show("6", 4), nullptr);
    EXPECT_EQ(answer, 4);
    EXPECT_EQ(show("A|B|C"), nullptr);
    EXPECT_EQ(answer, 1);
}

TEST_F(MessageRun, OpenClearsTheLastAnswer)
{
    Window *w = show("A|B");
    ASSERT_NE(w, nullptr);
    press(*w, 2);
    EXPECT_EQ(m.ReturnValue, 2);
    w = show("6");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m.ReturnValue, 0);
    EXPECT_EQ(m.ButtonPressed, 0);
}

TEST_F(MessageRun, AProgramCloseAnswersAsTheRuntimesBoxesAndGoesOn)
{
    struct Case {
        const char *buttons;
        int answer;
    };
    for (const Case &c : {Case{"7", 4}, Case{"70", 64}, Case{"9", 8}, Case{"A|B", 1}}) {
        bool beneathClosed = false;
        answer = -1;
        const int t = drv.start([&] {
            Window beneath(WindowDef{.caption = "Beneath"});
            beneath.open();
            m.Init(0, 0);
            answer = RunBrillMessage(m, "Text", "Question", "", c.buttons, 0);
            while (beneath.accept())
                if (beneath.event().code == event::CloseDown)
                    beneathClosed = true;
        });
        ASSERT_TRUE(drv.isOpen("Question"));
        postEvent(t, Event{.code = event::CloseDown});
        drv.settle();
        EXPECT_EQ(answer, c.answer) << c.buttons;
        EXPECT_TRUE(beneathClosed) << c.buttons;
    }
}

// A window with nine buttons: a press on the ninth is outside the eight
// positions a mask answers by, and changes nothing.
TEST_F(MessageRun, AMaskPressOutsideTheEightPositionsIsIgnored)
{
    WindowDef def{.caption = "Nine"};
    for (int i = 1; i <= 9; ++i)
        def.controls.push_back({.type = ControlType::Button, .feq = "?B" + std::to_string(i), .flags = attr::Hidden});
    bool ended = false;
    drv.start([&] {
        Window w(def);
        w.open();
        TargetScope target(w);
        m.Open("Text", "Nine", "", "3", 0);
        w.unhide(9);
        while (w.accept())
            m.TakeEvent();
        ended = true;
    });
    Window &w = drv.window("Nine");
    drv.press(w, "?B9");
    EXPECT_FALSE(ended);
    EXPECT_EQ(m.ReturnValue, 0);
    drv.press(w, "?B2");
    EXPECT_TRUE(ended);
    EXPECT_EQ(m.ReturnValue, 2);
}

} // namespace msgbase_events
} // namespace tevo
