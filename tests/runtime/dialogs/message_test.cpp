// Message boxes and the stop box: the button rules, waits on logical
// threads that leave the others running, answers reaching the right
// thread, a program close during a wait, unexpected boxes, the stop box's
// orderly close, and the calls made outside any logical thread.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/cursor.h"
#include "runtime/dialogs/message.h"
#include "runtime/dialogs/message_queries.h"
#include "runtime/dialogs/script.h"
#include "runtime/system/beep.h"
#include "runtime/system/help.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

// A script installed for the test; problems fail the test unless it
// takes them itself.
struct Scripted : ::testing::Test {
    // Declared before script, whose handler appends to it, so it is built first and destroyed
    // last.
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    // Set by a test that provokes problems on purpose. TearDown then skips its check, and the test
    // has to look at the problems itself.
    bool problemsExpected = false;

    void SetUp() override { installDialogPresenter(script); }
    void TearDown() override
    {
        installDialogPresenter(nullptr);
        if (!problemsExpected) {
            EXPECT_EQ(script->problems(), "");
        }
    }
};

// Adds one scheduler for the whole test. The clock comes first because the scheduler is given its
// address.
struct OnThreads : Scripted {
    ManualClock clock;
    Scheduler sched{&clock};
};

TEST(MessageButtons, DefaultAndClosingAnswersAreButtonsOfTheBox)
{
    struct Case {
        int buttons, wanted, defaultButton, closing;
    };
    using namespace button;
    // The last column is the answer of a box closed without a button: Cancel where it is shown, No
    // for Yes/No, Abort for Abort/Retry/Ignore, and Ok when that is the only button.
    const Case cases[] = {
        {Ok, 0, Ok, Ok},
        {0, 0, Ok, Ok},  // no buttons: one OK
        {YesNo, Yes, Yes, No},
        {YesNo, No, No, No},
        {YesNo, Cancel, Yes, No},  // a default it does not show: the first
        {YesNoCancel, 0, Yes, Cancel},
        {OkCancel, Cancel, Cancel, Cancel},
        {AbortRetryIgnore, Ignore, Ignore, Abort},
        {RetryCancel, 0, Retry, Cancel},
        {Yes | No | 0x300, Yes | No, No, No},  // bits beyond the eight ignored; the last default wins
    };
    for (const Case &c : cases) {
        MessageBox box{"t", MessageIcon::None, c.buttons, c.wanted, 0};
        EXPECT_EQ(defaultButtonOf(box), c.defaultButton) << c.buttons << "/" << c.wanted;
        EXPECT_EQ(closingButtonOf(box), c.closing) << c.buttons;
    }
    EXPECT_EQ(buttonsOf(YesNoCancel), (std::vector<int>{Yes, No, Cancel}));
}

TEST(MessageText, BarsAndLineEndsBreakLines)
{
    // Each bar is one line break, so two in a row leave an empty line.
    EXPECT_EQ(messageText("*** A ***||You MUST"), "*** A ***\n\nYou MUST");
    // A carriage return followed by a line feed counts as one break, not two.
    EXPECT_EQ(messageText("a\r\nb\rc\nd"), "a\nb\nc\nd");
    // plainText evens out the line ends but leaves bars as they are.
    EXPECT_EQ(plainText("a|b\r\nc"), "a|b\nc");
}

TEST_F(OnThreads, ABoxWaitsForItsAnswerWhileOtherThreadsRunOn)
{
    // A held box stays open until answerOpen answers it, which gives the other thread time to run.
    script->hold({DialogKind::Message, "Update General Ledger?", "AP Posting"});
    // 0 is no button, so it also means "not answered yet" in the checks below.
    int answer = 0;
    int turns = 0;
    bool stop = false;
    START([&] {
        answer = MESSAGE("Update General Ledger?", "AP Posting", MessageIcon::Question, button::YesNo, button::Yes);
    });
    START([&] {
        while (!stop) {
            ++turns;
            YIELD();
        }
    });
    // Fifty turns of the second thread with answer still 0 show that the box holds up only the
    // thread that asked.
    ASSERT_TRUE(sched.runUntil([&] { return turns >= 50; }));
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(script->openBoxes(), 1u);

    ASSERT_TRUE(script->answerOpen({DialogKind::Message, "General Ledger"}, pressed(button::No)));
    ASSERT_TRUE(sched.runUntil([&] { return answer != 0; }));
    EXPECT_EQ(answer, button::No);
    // The second thread loops until this is set, so it must come before run(), which waits for the
    // threads to end.
    stop = true;
    ASSERT_TRUE(sched.run());

    // What the user was told.
    std::vector<DialogRequest> shown = script->shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "AP Posting");
    EXPECT_EQ(shown[0].message.icon, MessageIcon::Question);
    EXPECT_EQ(shown[0].message.buttons, button::YesNo);
    EXPECT_EQ(shown[0].message.defaultButton, button::Yes);
}

TEST_F(OnThreads, EachThreadGetsItsOwnAnswerInEitherOrder)
{
    for (bool laterFirst : {false, true}) {
        script->hold({DialogKind::Message, "first"});
        script->hold({DialogKind::Message, "second"});
        std::vector<std::pair<std::string, int>> done;
        auto asker = [&](std::string name) {
            // The name is captured by value, because asker's parameter is gone by the time the
            // thread runs. The vector done outlives the threads and is taken by reference.
            return [&, name] {
                int b = MESSAGE(name + " question", {}, MessageIcon::Question, button::YesNoCancel);
                done.emplace_back(name, b);
                // Events that came meanwhile stay for the window's loop.
                EXPECT_EQ(takeWaitingEvent()->code, event::User);
            };
        };
        int first = START(asker("first"));
        int second = START(asker("second"));
        sched.runUntilIdle();
        // Posted while both boxes are open. Waiting for an answer must not use these events up,
        // and each thread takes its own once its box is answered.
        POST(event::User, 0, first);
        POST(event::User, 0, second);
        ASSERT_EQ(script->openBoxes(), 2u);

        // b is answered first and a second. With laterFirst false, b is "first"; with true, b is
        // "second", the box opened last.
        std::string a = laterFirst ? "second" : "first";
        std::string b = laterFirst ? "first" : "second";
        ASSERT_TRUE(script->answerOpen({DialogKind::Message, b}, pressed(button::No)));
        sched.runUntilIdle();
        // Only the thread whose box was answered has gone on; the other still waits.
        ASSERT_EQ(done.size(), 1u);
        ASSERT_TRUE(script->answerOpen({DialogKind::Message, a}, pressed(button::Yes)));
        sched.runUntilIdle();
        ASSERT_EQ(done.size(), 2u);
        EXPECT_EQ(done[0], std::make_pair(b, button::No));
        EXPECT_EQ(done[1], std::make_pair(a, button::Yes));
        // Both threads have ended, so the next pass starts with none left over.
        EXPECT_EQ(sched.liveThreads(), 0u);
    }
}

TEST_F(Scripted, ACloseDuringTheWaitAnswersAsClosedAndReachesTheLoopBeneath)
{
    struct Case {
        int buttons, answer;
    };
    const Case cases[] = {{button::YesNoCancel, button::Cancel}, {button::YesNo, button::No}, {button::Ok, button::Ok}};
    for (const Case &c : cases) {
        // The close request goes to a whole scheduler, so each case builds its own. That is why
        // this test uses Scripted and not OnThreads.
        ManualClock clock;
        Scheduler inner(&clock);
        script->hold({DialogKind::Message, "Save?"});
        int answer = 0;
        bool loopSawClose = false;
        START([&] {
            answer = MESSAGE("Save?", {}, MessageIcon::Question, c.buttons);
            // The close ends the box but is not swallowed by it: the next event the thread reads
            // is still CloseDown.
            loopSawClose = nextEvent().code == event::CloseDown;
        });
        inner.runUntilIdle();
        ASSERT_EQ(script->openBoxes(), 1u);
        // Requested while the box is open and unanswered, so the answer can come only from the
        // close.
        inner.requestClose();
        ASSERT_TRUE(inner.run());
        EXPECT_EQ(answer, c.answer) << c.buttons;
        EXPECT_TRUE(loopSawClose);
        EXPECT_EQ(script->openBoxes(), 0u);  // withdrawn, not left on screen
        // The box is gone for good: a late answer reaches nobody.
        EXPECT_FALSE(script->answerOpen({DialogKind::Message, "Save?"}, pressed(button::Yes)));
    }
}

TEST_F(OnThreads, AnUnexpectedBoxFailsWithItsTextInsteadOfHanging)
{
    problemsExpected = true;
    int answer = 0;
    // Nothing was queued for this box. Its default is Yes, yet the answer expected is No, the
    // closing button, so an unexpected box is not answered with its default.
    START([&] { answer = MESSAGE("Remove Tags on all Transactions?", "Initialize Tags", MessageIcon::Question,
                                 button::YesNo, button::Yes); });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(answer, button::No);  // as if closed
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("unexpected message box \"Initialize Tags\""), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Remove Tags on all Transactions?"), std::string::npos);

    // A scripted answer the box does not offer is a problem too, and an
    // expectation never used is reported.
    script->expectMessage("Print alignment", button::Cancel);
    script->expectMessage("never asked", button::Ok);
    // The script's answer is Cancel, which a Yes/No box does not have. It is reported, and the box
    // answers No as if closed.
    START([&] { answer = MESSAGE("Print alignment Check?", {}, MessageIcon::Question, button::YesNo, button::No); });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(answer, button::No);
    // problems() also lists the expectations still waiting, here "never asked".
    std::string report = script->problems();
    EXPECT_NE(report.find("does not show"), std::string::npos) << report;
    EXPECT_NE(report.find("never shown: message box with text \"never asked\""), std::string::npos) << report;
}

TEST_F(OnThreads, TheStopBoxEndsTheProgramInOrderOrCarriesOn)
{
    // No on the stop box carries on and Yes ends the program, so the first STOP must leave the
    // scheduler open and the second must close it.
    script->expectMessage("Error adding Invoice Detail", button::No, "Stop");
    script->expectMessage("Finding Last Tag", button::Yes, "Stop");
    std::vector<StopChoice> choices;
    bool otherClosed = false;
    START([&] {
        choices.push_back(STOP("Error adding Invoice Detail General Ledger Record"));
        EXPECT_FALSE(sched.closing());
        choices.push_back(STOP("File not found Finding Last Tag"));
    });
    // This thread waits for an event throughout. It can end only because the second STOP closes
    // the program and CloseDown reaches it too.
    START([&] { otherClosed = nextEvent().code == event::CloseDown; });
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(choices, (std::vector<StopChoice>{StopChoice::CarryOn, StopChoice::EndProgram}));
    EXPECT_TRUE(sched.closing());
    EXPECT_TRUE(otherClosed);
    EXPECT_TRUE(programEndRequested());

    DialogRequest box = script->shown().at(1);
    EXPECT_EQ(box.message.icon, MessageIcon::Stop);
    EXPECT_EQ(box.message.defaultButton, button::No);
    // The box shows the caller's text, an empty line and then the question the stop box adds.
    EXPECT_EQ(box.message.text, "File not found Finding Last Tag\n\n" + std::string(kStopQuestion));
}

TEST_F(Scripted, OutsideLogicalThreadsTheScriptAnswersAtOnce)
{
    script->expectMessage("Create a new SysId File?", button::Yes, "SysId File Error");
    EXPECT_EQ(MESSAGE("Create a new SysId File?", "SysId File Error", MessageIcon::Question, button::YesNo,
                      button::Yes),
              button::Yes);
    // A held box cannot wait here: reported and answered as closed.
    problemsExpected = true;
    // Outside a logical thread there is no scheduler turn in which a later answer could come.
    script->hold({DialogKind::Message, "held"});
    EXPECT_EQ(MESSAGE("held", {}, MessageIcon::None, button::OkCancel), button::Cancel);
    EXPECT_EQ(problems.size(), 1u);
}

TEST(HeadlessMessages, TheDefaultIsAnsweredAndTheBoxIsLogged)
{
    // With no presenter installed, a message is answered with its default button and written to
    // standard error, which is captured to check the log line.
    installDialogPresenter(nullptr);
    ::testing::internal::CaptureStderr();
    int b = MESSAGE("Print alignment Check?", "Align checks in printer", MessageIcon::Question, button::YesNo,
                    button::No);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(b, button::No);
    EXPECT_NE(log.find("message box \"Align checks in printer\" [question; &Yes &No]: \"Print alignment Check?\" -> "
                       "&No"),
              std::string::npos)
        << log;

    // The same on a logical thread, through the queue.
    ManualClock clock;
    Scheduler sched(&clock);
    // Starts as EndProgram, so that CarryOn can only come from the call.
    StopChoice choice = StopChoice::EndProgram;
    START([&] { choice = STOP("Saving current Transaction Record"); });
    ::testing::internal::CaptureStderr();
    // Standard error is captured again around the run, but this time the text is dropped: only the
    // choice matters here.
    ASSERT_TRUE(sched.run());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(choice, StopChoice::CarryOn);
    EXPECT_FALSE(sched.closing());
}

TEST_F(Scripted, TheFormsQuestionsMapTheirAnswers)
{
    struct Case {
        int pressed;
        ChangesChoice choice;
    };
    // Yes saves, No discards and Cancel keeps the changes open. The calls are made outside any
    // logical thread, so the script answers at once.
    for (Case c : {Case{button::Yes, ChangesChoice::Save}, Case{button::No, ChangesChoice::Discard},
                   Case{button::Cancel, ChangesChoice::Keep}}) {
        script->expectMessage("save the changes", c.pressed);
        EXPECT_EQ(askAboutChanges(), c.choice);
    }
    script->expectMessage("delete", button::Yes);
    EXPECT_TRUE(confirmDelete());
    script->expectMessage("delete", button::No);
    EXPECT_FALSE(confirmDelete());
    // The delete question offers No as its default, so a plain Enter does not delete.
    EXPECT_EQ(script->shown().back().message.defaultButton, button::No);
}

TEST_F(Scripted, HelpSaysNoHelpIsInstalled)
{
    setHelpFile("TEVOACC.HLP");
    script->expectMessage("No help is installed", button::Ok, "Help");
    // The call ends in an ordinary message box, which the script must answer. Its text names the
    // file set above and the topic asked for.
    showHelp(HelpAction::Topic, "~BrowseVendors");
    EXPECT_EQ(script->shown().at(0).message.text,
              "No help is installed for this program.\n\n(TEVOACC.HLP, topic ~BrowseVendors)");
}

TEST(Beeps, TheRecorderHearsEachKindInOrder)
{
    auto recorder = std::make_shared<BeepRecorder>();
    installBeeper(recorder);
    beep();
    beep(BeepKind::Exclamation);
    EXPECT_EQ(recorder->heard(), (std::vector<BeepKind>{BeepKind::Default, BeepKind::Exclamation}));
    // Two beeps are recorded already, so these bring the total to kHeardLimit + 2, while the
    // recorder holds no more than kHeardLimit.
    for (std::size_t i = 0; i < BeepRecorder::kHeardLimit; ++i)
        beep(BeepKind::Stop);
    EXPECT_EQ(recorder->heard().size(), BeepRecorder::kHeardLimit);
    installBeeper(nullptr);
}

TEST_F(Scripted, TheWaitCursorCountsAndGivesWayToAnOpenBox)
{
    std::vector<CursorShape> seen;
    // The listener hears changes of shape only. The second WaitCursor raises the depth from 1 to 2
    // but adds nothing to seen.
    setCursorListener([&](CursorShape s) { seen.push_back(s); });
    {
        WaitCursor outer;
        WaitCursor inner;
        EXPECT_EQ(waitCursorDepth(), 2);
        script->expect({DialogKind::Message, "busy"}, pressed(button::Ok));
        // The open box turns the cursor to Normal, and closing it brings Wait back, since the
        // depth is still 2.
        MESSAGE("busy");
        EXPECT_EQ(cursorShape(), CursorShape::Wait);
    }
    waitCursorOff();  // one off too many changes nothing
    EXPECT_EQ(waitCursorDepth(), 0);
    waitCursorOn();
    normalCursor();
    // The listener refers to the local seen, so it is removed before the test returns.
    setCursorListener({});
    // In pairs: outer starts and the box opens; the box closes and the block ends; waitCursorOn
    // and normalCursor. The extra waitCursorOff leaves no entry.
    EXPECT_EQ(seen, (std::vector<CursorShape>{CursorShape::Wait, CursorShape::Normal, CursorShape::Wait,
                                              CursorShape::Normal, CursorShape::Wait, CursorShape::Normal}));
}

} // namespace
} // namespace tevo
