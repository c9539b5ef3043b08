// The message hook: MESSAGE on a logical thread goes to an installed hook
// with all six values and answers its button (never one it did not offer);
// outside a logical thread, with no hook, and for the stop box the
// presenter answers as before.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/message.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// Sends MESSAGE calls through an installed hook and checks what the hook receives and which button
// the caller gets back. The fixture installs a scripted presenter and a hook together, so a test
// can tell which of the two was asked: the hook records its calls in seen, the presenter in the
// script. onThread asks on a logical thread and returns the answer, while a direct MESSAGE call
// runs outside any.
struct MessageHookTest : ::testing::Test {
    std::shared_ptr<ScriptPresenter> script = std::make_shared<ScriptPresenter>();
    ManualClock clock;
    Scheduler sched{&clock};
    // The texts are copied into strings, so they can be compared after the hook has returned.
    struct Seen {
        std::string text, caption;
        MessageIcon icon;
        int buttons, defaultButton, style;
    };
    std::vector<Seen> seen;
    // The hook reads this through the fixture at each call, so a test may change it between
    // messages.
    int hookAnswer = button::No;

    void SetUp() override
    {
        installDialogPresenter(script);
        installMessageHook([this](const MessageCall &c) {
            seen.push_back({std::string(c.text), std::string(c.caption), c.icon, c.buttons, c.defaultButton, c.style});
            return hookAnswer;
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture and must be gone before the fixture is.
        installMessageHook({});
        installDialogPresenter(nullptr);
    }
    int onThread(const std::function<int()> &ask)
    {
        int answer = -1;
        START([&] { answer = ask(); });
        // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(sched.run());
        return answer;
    }
};

TEST_F(MessageHookTest, ALogicalThreadsMessageGoesToTheHookWithAllSixValues)
{
    EXPECT_TRUE(messageHookInstalled());
    int answer = onThread([] {
        return MESSAGE("Delete this record?|It cannot be undone.", "Delete", MessageIcon::Question, button::YesNo,
                       button::No, kMessageSelectable);
    });
    EXPECT_EQ(answer, button::No);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Delete this record?|It cannot be undone.") << "the caller's text, bars kept";
    EXPECT_EQ(seen[0].caption, "Delete");
    EXPECT_EQ(seen[0].icon, MessageIcon::Question);
    EXPECT_EQ(seen[0].buttons, button::YesNo);
    EXPECT_EQ(seen[0].defaultButton, button::No);
    EXPECT_EQ(seen[0].style, kMessageSelectable);
    EXPECT_TRUE(script->shown().empty()) << "the presenter was not asked";

    // No buttons means one OK, as the presenter would show.
    hookAnswer = button::Ok;
    EXPECT_EQ(onThread([] { return MESSAGE("Done"); }), button::Ok);
    EXPECT_EQ(seen.back().buttons, button::Ok);
}

TEST_F(MessageHookTest, AnAnswerNotOfferedBecomesTheClosingButton)
{
    struct Case {
        int buttons, hook, answer;
    };
    using namespace button;
    // An answer passes only if it is exactly one button of the box; otherwise the closing button
    // stands in. Yes | No names two buttons, so the Yes/No box answers No, and -1 on Yes/No/Cancel
    // answers Cancel.
    const Case cases[] = {
        {YesNo, Yes, Yes},
        {YesNo, 0, No},            // nothing pressed
        {YesNo, Ok, No},           // a button not shown
        {YesNo, Yes | No, No},     // two bits at once
        {YesNoCancel, -1, Cancel},
        {Ok, 77, Ok},
    };
    for (const Case &c : cases) {
        hookAnswer = c.hook;
        EXPECT_EQ(onThread([&] { return MESSAGE("q", "", MessageIcon::None, c.buttons); }), c.answer)
            << c.buttons << "/" << c.hook;
    }
}

TEST_F(MessageHookTest, ThePresenterAnswersOutsideThreadsWithoutAHookAndForTheStopBox)
{
    script->expect({DialogKind::Message, "outside"}, pressed(button::Yes));
    // The hook is installed here and would answer No, so Yes shows that the presenter was asked.
    EXPECT_EQ(MESSAGE("outside", "", MessageIcon::None, button::YesNo), button::Yes);

    script->expect({DialogKind::Message, "stopped"}, pressed(button::No));
    // The hook's own answer is No as well, so it is the empty seen at the end that shows the stop
    // box passed it by.
    EXPECT_EQ(onThread([] { return int(STOP("stopped")); }), int(StopChoice::CarryOn));

    // An empty function removes the hook. The thread's message then goes to the presenter again.
    installMessageHook({});
    EXPECT_FALSE(messageHookInstalled());
    script->expect({DialogKind::Message, "unhooked"}, pressed(button::No));
    EXPECT_EQ(onThread([] { return MESSAGE("unhooked", "", MessageIcon::None, button::YesNo); }), button::No);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(script->problems(), "");
}

} // namespace
} // namespace tevo
