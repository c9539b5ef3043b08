// The scenario procedure set (see support/roundtrip_procedures.h) driven
// headless: a full round trip, two threads whose forms complete in either
// order, and the frame holding the windows of every thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "scenarios/support/roundtrip_procedures.h"

namespace tevo {
namespace {

using namespace scenario;

// Drives the scenario procedures without a screen: the driver starts them on scheduler threads,
// acts on controls by label and reads back what they show. Each test gets a manual clock, a
// scheduler and a driver, declared in that order because each is built on the one before. The
// resolver has to be in place before a form opens, since the form's entries name record fields.
// The answers log outlives a test, so it is emptied at the start.
struct Scenario : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    int resolver = addUseResolver(resolveRecordFields);

    Scenario() { answersLog().clear(); }
    ~Scenario() override { removeUseResolver(resolver); }
};

TEST_F(Scenario, InsertThroughTheFormWithATermPickedFromThePickList)
{
    // The thread's number is kept because the log lines checked below carry it.
    const int thread = drv.start(BrowseItems);
    Window &list = drv.window("BrowseItems");
    drv.press(list, "?INSERT:3");
    Window &form = drv.window("UpdateItem");
    // An empty label asks for the window's own text, its title.
    EXPECT_EQ(drv.shows(form, ""), "Adding an Item");
    EXPECT_TRUE(list.blocked());
    drv.type(form, "?ITM:CODE", "W1");
    drv.type(form, "?ITM:NAME", "Widget");

    drv.press(form, "?LOOKUP");
    Window &pick = drv.window("SelectTerms");
    EXPECT_TRUE(form.blocked());
    // A list shows its selected row, columns joined by "|" and each at the width of its picture:
    // @n3 makes 1 into "  1", and @s20 fills "Net 30" with 14 blanks.
    EXPECT_EQ(drv.shows(pick, "?BROWSE:1"), "  1|Net 30              ");
    drv.selectRow(pick, "?BROWSE:1", 2);
    drv.press(pick, "?SELECT:2");
    EXPECT_FALSE(drv.isOpen("SelectTerms"));
    EXPECT_EQ(drv.shows(form, "?TermsName"), "Net 60");
    EXPECT_EQ(drv.shows(form, "?ITM:TERMS"), "2");

    // The id is taken before OK, as the form's Window ends with UpdateItem and must not be touched
    // after that.
    const int formId = form.id();
    drv.press(form, "?OK");
    EXPECT_TRUE(drv.waitClosed(formId));
    EXPECT_EQ(drv.shows(list, "?BROWSE:1"), "W1      |Widget              |  2");

    // A cancelled lookup clears the terms; a cancelled form adds nothing.
    drv.key(list, "?BROWSE:1", key::Insert);
    Window &second = drv.window("UpdateItem");
    drv.press(second, "?LOOKUP");
    drv.activateRow(drv.window("SelectTerms"), "?BROWSE:1", 3);   // a double-click chooses
    EXPECT_EQ(drv.shows(second, "?TermsName"), "Cash");
    drv.press(second, "?LOOKUP");
    drv.press(drv.window("SelectTerms"), "?CLOSE");
    EXPECT_EQ(drv.shows(second, "?TermsName"), "");
    EXPECT_EQ(drv.shows(second, "?ITM:TERMS"), "0");
    drv.press(second, "?CANCEL");
    EXPECT_EQ(list.list(list.feq("?BROWSE:1"))->rows(), 1);
    // Both answers are logged, but only the first added a row. The second line ends without a code
    // because none was typed and the buffer had been blanked before the form opened.
    EXPECT_EQ(answersLog(), (std::vector<std::string>{"thread " + std::to_string(thread) + " got 1 for W1",
                                                      "thread " + std::to_string(thread) + " got 2 for "}));
    drv.press(list, "?CLOSE");
    // Close ends the list's accept loop, so the procedure returns and its thread ends with it.
    EXPECT_FALSE(sched.alive(thread));
}

TEST_F(Scenario, OkWithABlankRequiredCodeKeepsTheFormOpenOnThatField)
{
    drv.start(BrowseItems);
    drv.press(drv.window("BrowseItems"), "?INSERT:3");
    Window &form = drv.window("UpdateItem");
    drv.type(form, "?ITM:NAME", "No code");
    drv.press(form, "?OK");
    ASSERT_TRUE(drv.isOpen("UpdateItem"));
    // The blank required code stops the pass that OK started, so the form gets no Completed and
    // puts the focus on the entry to fill.
    EXPECT_EQ(form.focus(), form.feq("?ITM:CODE"));
    drv.type(form, "?ITM:CODE", "N1");
    drv.press(form, "?OK");
    EXPECT_FALSE(drv.isOpen("UpdateItem"));
    // No lookup was made, so the terms are still the 0 of the blank record.
    EXPECT_EQ(drv.shows(drv.window("BrowseItems"), "?BROWSE:1"), "N1      |No code             |  0");
}

TEST(ScenarioThreads, EachListSeesItsOwnFormsAnswerInEitherOrder)
{
    // Each order runs on a scheduler and driver of its own, so nothing from the first round is
    // left in the second.
    for (bool laterFirst : {false, true}) {
        ManualClock clock;
        Scheduler sched(&clock);
        Headless drv(sched);
        const int resolver = addUseResolver(resolveRecordFields);
        answersLog().clear();
        const int a = drv.start(BrowseItems);
        const int b = drv.start(BrowseItems);
        // Both threads run the same procedures, so a window's name cannot tell them apart; the top
        // window of a thread can. After the insert that is its form.
        drv.press(*topWindow(a), "?INSERT:3");
        drv.key(*topWindow(b), "?BROWSE:1", key::Insert);
        Window &formA = *topWindow(a);
        Window &formB = *topWindow(b);
        ASSERT_EQ(formA.procedure(), "UpdateItem");
        ASSERT_EQ(formB.procedure(), "UpdateItem");
        drv.type(formA, "?ITM:CODE", "A1");
        drv.type(formB, "?ITM:CODE", "B1");

        Window &first = laterFirst ? formB : formA;
        Window &second = laterFirst ? formA : formB;
        drv.press(first, "?OK");
        // The other thread's form is still open and its list still waits.
        ASSERT_EQ(topWindow(laterFirst ? a : b), &second);
        drv.press(second, "?OK");

        // Both forms wrote to ITM:CODE, yet each list got its own code, which holds only while the
        // buffers and the response belong to the thread.
        EXPECT_EQ(drv.shows(*topWindow(a), "?BROWSE:1"), "A1      |                    |  0");
        EXPECT_EQ(drv.shows(*topWindow(b), "?BROWSE:1"), "B1      |                    |  0");
        const std::string gotA = "thread " + std::to_string(a) + " got 1 for A1";
        const std::string gotB = "thread " + std::to_string(b) + " got 1 for B1";
        // The log is shared by the threads, so it follows the order in which OK was pressed, not
        // the order in which the lists were started.
        const std::vector<std::string> inOrder = laterFirst ? std::vector<std::string>{gotB, gotA}
                                                            : std::vector<std::string>{gotA, gotB};
        EXPECT_EQ(answersLog(), inOrder);
        removeUseResolver(resolver);
    }
}

TEST_F(Scenario, TheFrameHoldsTheListsOfEveryThreadAndItsMenuStartsThem)
{
    drv.start(MainFrame);
    Window &frame = drv.window("MainFrame");
    EXPECT_EQ(appFrame(), &frame);
    EXPECT_EQ(frame.feq("?LEDGER"), 0);
    EXPECT_THROW(drv.chooseMenu(frame, "Ledger|Reports|Trial Balance"), std::logic_error);
    drv.chooseMenu(frame, "&Browse|&Items");
    // The same item as the line before, named by its label instead of its menu path; each choice
    // starts another list.
    drv.chooseMenu(frame, "?BrowseItems");
    const auto children = mdiChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_NE(children[0]->thread(), children[1]->thread());
    EXPECT_NE(children[0]->thread(), frame.thread());
    EXPECT_FALSE(frame.blocked());      // other threads' windows never block it

    // A form on one list's thread leaves the other list and the frame usable.
    drv.press(*children[0], "?INSERT:3");
    EXPECT_TRUE(children[0]->blocked());
    EXPECT_FALSE(children[1]->blocked());

    // A form is still open over one list, so the request has to end the nested accept loops on
    // that thread as well as the other list and the frame.
    sched.requestClose();
    EXPECT_TRUE(sched.run());
    EXPECT_TRUE(openWindows().empty());
}

} // namespace
} // namespace tevo
