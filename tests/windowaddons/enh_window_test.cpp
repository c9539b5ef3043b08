// The enhanced message box in its window, driven headless under a manual
// clock with CLOCK moved alongside: the count-down each second and the
// press of the default button when the time is out, no time-out without a
// button to press, a count-down across midnight, the three extra lines
// stacked above the buttons and centred, a ticked don't-show box keeping
// the answer, and a window without the extra lines whose caption is never
// taken for one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/values/datetime.h"
#include "runtime/windows/headless.h"
#include "storage/support/scratchfiles.h"
#include "windowaddons/messagebox/brill_enhanced_message.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {
namespace {

// CLOCK counts hundredths of a second and starts with 1 at midnight, hence the + 1: nine hours are
// 3,240,000 hundredths, and the value is 3,240,001.
constexpr std::int32_t kEnhNine = 100 * 3600 * 9 + 1;  // 09:00:00

// The scheduler holds the address of the clock and the driver works on the scheduler, so the three
// must be declared in this order. They are then also destroyed in reverse, the driver first.
struct EnhWindow : ::testing::Test {
    testing::ScratchDir scratch;
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    BrillEnhancedMessageClass box;
    int answer = -1;

    void SetUp() override
    {
        setToday(DATE(3, 14, 2026));
        setClock(kEnhNine);
        box.Init(0, 0);
        box.SetGlobalSetting("INIFile", scratch.path() + "/store.ini");
    }
    void TearDown() override
    {
        setToday(0);
        setClock(0);
    }
    // Runs the message box on a logical thread of its own and returns once that thread waits in
    // the window, or with null when no window opened. The answer stays at -1 until RunBrillMessage
    // comes back, so an unanswered box can be told from one that returned 0.
    Window *show(std::string buttons, int defaultButton, std::string text = "Post the batch?")
    {
        answer = -1;
        // The arguments are captured by value because the thread is still inside RunBrillMessage
        // after show has returned and its parameters are gone.
        drv.start([this, buttons, defaultButton, text] {
            answer = RunBrillMessage(box, text, "Posting", "", buttons, defaultButton, 0);
        });
        return drv.isOpen("Posting") ? &drv.window("Posting") : nullptr;
    }
    // One second passes, on the scheduler's clock and on CLOCK alike.
    void second()
    {
        // Both clocks move in ten steps of 100 milliseconds, or 10 hundredths, and settle lets due
        // timers run after each. A single jump of a second would advance time without giving the
        // window its turns in between.
        for (int i = 0; i < 10; ++i) {
            clock.advance(std::chrono::milliseconds(100));
            std::int32_t next = CLOCK() + 10;
            // CLOCK runs from 1 to 8,640,000. From 23:59:57.50, which is 8,639,751, the 25th step
            // reaches 8,640,001; it becomes 1, midnight, and the date moves on with it.
            if (next > kHundredthsPerDayClock) {
                next -= kHundredthsPerDayClock;
                setToday(TODAY() + 1);
            }
            setClock(next);
            drv.settle();
        }
    }
    static constexpr std::int32_t kHundredthsPerDayClock = 8'640'000;
    std::string countDown(Window &w) { return w.prop(w.feq(msgwin::TimeOut), Prop::Text).text(); }
};

TEST_F(EnhWindow, TheCountDownRunsAndTheDefaultButtonIsPressedWhenTheTimeIsOut)
{
    for (std::int32_t start : {kEnhNine, 8'640'000 - 250 + 1}) {  // 09:00:00, and 23:59:57.50
        setClock(start);
        // Set anew in each pass, because the message of the first pass uses the time-out up. 500
        // hundredths are five seconds, so the line shows 4, 3, 2 and 1 after the first four, and
        // the fifth presses the button.
        box.SetGlobalSetting("TimeOut", "500");
        box.SetGlobalSetting("ShowTimeOut", "1");
        // No default is named, but an empty button list gives a single button, and that is the one
        // the time-out presses.
        Window *w = show("", 0);
        ASSERT_NE(w, nullptr);
        // Kept for waitClosed, since the window pointer must not be used once the window has
        // closed.
        const int id = w->id();
        EXPECT_FALSE(w->effectivelyHidden(w->feq(msgwin::TimeOut)));
        std::vector<std::string> shown;
        for (int s = 0; s < 4; ++s) {
            second();
            shown.push_back(countDown(*w));
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"Time Out: 00:00:04", "Time Out: 00:00:03", "Time Out: 00:00:02",
                                                   "Time Out: 00:00:01"}))
            << start;
        EXPECT_TRUE(drv.isOpen("Posting")) << "not yet";
        second();
        EXPECT_TRUE(drv.waitClosed(id)) << "pressed after five seconds, midnight or not";
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(box.WhoPressed.str(), "Timer");
        EXPECT_EQ(box.GetGlobalSetting("TimeOut"), "0") << "a time-out lasts one message unless kept";
    }
}

TEST_F(EnhWindow, NoTimeOutWithTwoButtonsAndNoDefault)
{
    box.SetGlobalSetting("TimeOut", "500");
    box.SetGlobalSetting("ShowTimeOut", "1");
    // "6" is 2 + 4, two buttons that answer 2 and 4. With no default among them the time-out has
    // nothing to press, so its line stays hidden and seven seconds pass without effect although
    // five were set.
    Window *w = show("6", 0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->effectivelyHidden(w->feq(msgwin::TimeOut)));
    for (int s = 0; s < 7; ++s)
        second();
    ASSERT_TRUE(drv.isOpen("Posting")) << "the window waits for the user";
    const int id = w->id();
    drv.press(*w, messageButtonLabel(2));
    EXPECT_TRUE(drv.waitClosed(id));
    EXPECT_EQ(answer, 4);
    EXPECT_EQ(box.WhoPressed.str(), "");
}

TEST_F(EnhWindow, TheExtraLinesStandAboveTheButtonsCentred)
{
    box.SetGlobalSetting("TimeOut", "3000");
    box.SetGlobalSetting("ShowTimeOut", "1");
    box.SetGlobalSetting("NotAgain", "1");
    box.SetGlobalSetting("HyperLink", "https://example.com/help");
    // The second button is named as the default here; without it, the time-out line would be
    // hidden as in the test before. Thirty seconds leave the count-down far from its end.
    Window *w = show("6", 2);
    ASSERT_NE(w, nullptr);
    const int link = w->feq(msgwin::HyperLink), timeOut = w->feq(msgwin::TimeOut), check = w->feq(msgwin::DontShow);
    auto at = [&](int feq, Prop p) { return std::stoi(w->prop(feq, p).text()); };
    for (int feq : {link, timeOut, check})
        EXPECT_FALSE(w->effectivelyHidden(feq)) << feq;
    EXPECT_EQ(w->prop(link, Prop::Text).text(), "https://example.com/help");
    EXPECT_EQ(w->prop(check, Prop::Text).text(), "Don't Show this again");
    EXPECT_LT(at(link, Prop::Ypos), at(timeOut, Prop::Ypos));
    EXPECT_LT(at(timeOut, Prop::Ypos), at(check, Prop::Ypos));
    const int button = w->feq(messageButtonLabel(1));
    EXPECT_LE(at(check, Prop::Ypos) + at(check, Prop::Height), at(button, Prop::Ypos));
    // Control number 0 addresses the window itself, so this is the window's own width.
    const int width = at(0, Prop::Width);
    for (int feq : {link, timeOut, check})
        EXPECT_EQ(at(feq, Prop::Xpos), (box.WinWidth - at(feq, Prop::Width)) / 2) << feq;
    EXPECT_GE(width, at(link, Prop::Width));

    // Ticked and answered: the answer is kept, and the same message is
    // answered from the store next time.
    const int id = w->id();
    drv.check(*w, msgwin::DontShow, true);
    drv.press(*w, messageButtonLabel(1));
    ASSERT_TRUE(drv.waitClosed(id));
    EXPECT_EQ(answer, 2);
    // Closing the first message switched NotAgain off, since no static-feature bit keeps it. It
    // has to be on again for PreOpen to look into the store.
    box.SetGlobalSetting("NotAgain", "1");
    EXPECT_EQ(box.PreOpen("Post the batch?", "Posting"), 2);
}

// A caller whose window has none of the three extra lines.
struct EnhBareBox : BrillEnhancedMessageClass {
    // The control numbers are cleared before the base class opens, so it finds no extra lines to
    // fill. As 0 also addresses the window, text meant for a missing line would land in the
    // caption if it were written without a check.
    void Open(std::string_view text, std::string_view heading, std::string_view icon, std::string_view buttons,
              std::int32_t defaultButton, std::int32_t style) override
    {
        DontShowThisAgain = HAControl = TimeOutPrompt = 0;
        BrillEnhancedMessageClass::Open(text, heading, icon, buttons, defaultButton, style);
    }
};

TEST_F(EnhWindow, WithoutTheExtraLinesTheWindowsCaptionIsLeftAlone)
{
    EnhBareBox bare;
    bare.Init(0, 0);
    bare.SetGlobalSetting("INIFile", scratch.path() + "/store.ini");
    bare.SetGlobalSetting("TimeOut", "300");
    bare.SetGlobalSetting("ShowTimeOut", "1");
    bare.SetGlobalSetting("NotAgain", "1");
    drv.start([&] { answer = RunBrillMessage(bare, "Carry on?", "Posting", "", "", 0, 0); });
    ASSERT_TRUE(drv.isOpen("Posting"));
    Window &w = drv.window("Posting");
    const int id = w.id();
    // After one second a running count-down would have been written at least once, so a caption
    // overwritten by it would show here. The next two seconds complete the 300 hundredths.
    second();
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Posting");
    EXPECT_TRUE(w.effectivelyHidden(w.feq(msgwin::DontShow)));
    second();
    second();
    EXPECT_TRUE(drv.waitClosed(id)) << "the time-out still answers";
    EXPECT_EQ(answer, 1);
}

} // namespace
} // namespace tevo
