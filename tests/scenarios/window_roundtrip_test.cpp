// A small procedure set of the usual shape (a list over a queue, the update
// form it calls, a pick list the form calls from its lookup button, and a
// frame whose menu starts lists on threads of their own), driven headless:
// a full round trip, two threads whose forms complete in either order, and
// the frame holding the windows of every thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/threads.h"

#include "runtime/fixedstring.h"
#include "runtime/headless.h"
#include "runtime/reflect.h"
#include "runtime/threads_local.h"
#include "runtime/window.h"

namespace tevo {
namespace {

#pragma pack(push, 1)
struct ItemRec {
    String<8> CODE;
    String<20> NAME;
    std::uint8_t TERMS = 0;
};
struct TermsRec {
    std::uint8_t CODE = 0;
    String<20> DESCRIPTION;
};
#pragma pack(pop)

const RecordLayout &itemLayout()
{
    static const RecordLayout l = layoutOf<ItemRec>("Items", "ITM", {
        field("ITM:CODE", &ItemRec::CODE),
        field("ITM:NAME", &ItemRec::NAME),
        field("ITM:TERMS", &ItemRec::TERMS, "@n3"),
    });
    return l;
}

const RecordLayout &termsLayout()
{
    static const RecordLayout l = layoutOf<TermsRec>("Terms", "TER", {
        field("TER:CODE", &TermsRec::CODE, "@n3"),
        field("TER:DESCRIPTION", &TermsRec::DESCRIPTION),
    });
    return l;
}

// What each thread has of its own: record buffers and the request globals.
ThreadLocal<ItemRec> itemBuffer;
ThreadLocal<TermsRec> termsBuffer;
ThreadLocal<int> globalRequest;
ThreadLocal<int> globalResponse;

const TermsRec kTermsFile[] = {{1, String<20>("Net 30")}, {2, String<20>("Net 60")}, {3, String<20>("Cash")}};

using T = ControlType;

const WindowDefRegistration browseItemsDef("tevotest$items01", {
    .label = "P1$QUICKWINDOW",
    .type = WindowType::MdiChild,
    .caption = "Items",
    .at = {0, 0, 240, 160},
    .help = "~BrowseItems",
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .at = {4, 4, 232, 130}, .format = "40L(2)|M~Code~@s8@80L(2)|M~Name~@s20@16R(2)~Terms~R@n3@",
         .from = "Queue:Browse:1", .alerts = {key::Insert}},
        {.type = T::Button, .feq = "?INSERT:3", .text = "&Add", .at = {140, 140, 45, 14}},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose", .at = {190, 140, 45, 14}},
    },
});

const WindowDefRegistration updateItemDef("tevotest$items02", {
    .label = "P1$QUICKWINDOW",
    .type = WindowType::MdiChild,
    .caption = "Item",
    .at = {0, 0, 200, 100},
    .help = "~UpdateItem",
    .controls = {
        {.type = T::Prompt, .text = "&Code:"},
        {.type = T::Entry, .feq = "?ITM:CODE", .picture = "@s8", .use = "ITM:CODE", .flags = attr::Required},
        {.type = T::Prompt, .text = "&Name:"},
        {.type = T::Entry, .feq = "?ITM:NAME", .picture = "@s20", .use = "ITM:NAME"},
        {.type = T::Prompt, .text = "&Terms:"},
        {.type = T::Entry, .feq = "?ITM:TERMS", .picture = "@n3", .use = "ITM:TERMS", .flags = attr::ReadOnly | attr::Skip},
        {.type = T::Entry, .feq = "?TermsName", .picture = "@s20", .use = "LOC:TermsName", .flags = attr::ReadOnly},
        {.type = T::Button, .feq = "?LOOKUP", .at = {180, 40, 12, 12}, .flags = attr::Hidden, .icon = "ALTDOWN.ICO"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel"},
    },
});

const WindowDefRegistration selectTermsDef("tevotest$items03", {
    .label = "P1$QUICKWINDOW",
    .type = WindowType::MdiChild,
    .caption = "Terms",
    .help = "~SelectTerms",
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .format = "20R(2)|M~Code~@n3@80L(2)~Description~@s20@"},
        {.type = T::Button, .feq = "?SELECT:2", .text = "&Select", .flags = attr::Default},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose"},
    },
});

const WindowDefRegistration frameDef("tevotest$main", {
    .label = "P1$APPFRAME",
    .type = WindowType::Frame,
    .caption = "Test Accounts",
    .statusZones = {-1, 80, 120, 45},
    .menu = {
        {.type = T::Menu, .feq = "?FILEMENU", .text = "&File", .children = {
            {.type = T::Item, .feq = "?Exit", .text = "E&xit"},
        }},
        {.type = T::Menu, .feq = "?BROWSEMENU", .text = "&Browse", .children = {
            {.type = T::Item, .feq = "?BrowseItems", .text = "&Items", .msg = "Items and their terms"},
        }},
        {.type = T::Menu, .feq = "?LEDGER", .text = "&Ledger", .children = {
            {.type = T::Menu, .text = "&Reports", .children = {{.type = T::Item, .text = "&Trial Balance"}}},
        }},
    },
});

std::vector<std::string> &answersLog()
{
    static std::vector<std::string> log;
    return log;
}

// The pick list: request 4 selects; the chosen record is left in the
// thread's terms buffer.
void SelectTerms()
{
    const int request = *globalRequest;
    *globalRequest = 0;
    *globalResponse = 0;
    TypedQueue<TermsRec> rows(termsLayout());
    for (const TermsRec &t : kTermsFile) {
        rows.buffer() = t;
        rows.add();
    }
    Window w(windowDef("tevotest$items03", "P1$QUICKWINDOW"), "SelectTerms");
    w.bindQueue("?BROWSE:1", rows);
    w.open();
    const int list = w.feq("?BROWSE:1");
    w.setProp(list, Prop::Selected, 1);
    if (request != 4)
        w.hide(w.feq("?SELECT:2"));
    int response = 2;
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        if (w.field() == w.feq("?SELECT:2") || w.field() == list) {
            if (w.list(list)->fetchSelected()) {
                *termsBuffer = rows.buffer();
                response = 1;
            }
            break;
        }
        if (w.field() == w.feq("?CLOSE"))
            break;
    }
    *globalResponse = response;
}

// The update form: request 1 inserts (the caller adds the record it leaves
// in the item buffer).
void UpdateItem()
{
    const int request = *globalRequest;
    *globalRequest = 0;
    *globalResponse = 0;
    String<20> termsName;
    Window w(windowDef("tevotest$items02", "P1$QUICKWINDOW"), "UpdateItem");
    w.bindVariable("LOC:TermsName", termsName);
    w.open();
    w.unhide(w.feq("?LOOKUP"));
    w.setProp(0, Prop::Text, request == 1 ? "Adding an Item" : "Changing an Item");
    int response = 2;
    while (w.accept()) {
        const Event &e = w.event();
        if (e.code == event::Completed) {
            response = 1;
            break;
        }
        if (e.code != event::Accepted)
            continue;
        if (w.field() == w.feq("?LOOKUP")) {
            w.update();
            termsBuffer->DESCRIPTION = termsName.view();
            *globalRequest = 4;
            SelectTerms();
            if (*globalResponse == 1) {
                itemBuffer->TERMS = termsBuffer->CODE;
                termsName = termsBuffer->DESCRIPTION.view();
            } else {
                itemBuffer->TERMS = 0;
                termsName = "";
            }
            w.display();
        } else if (w.field() == w.feq("?OK") && !w.inAcceptAll()) {
            w.acceptAll();
        } else if (w.field() == w.feq("?CANCEL")) {
            break;
        }
    }
    *globalResponse = response;
}

void BrowseItems()
{
    TypedQueue<ItemRec> rows(itemLayout());
    Window w(windowDef("tevotest$items01", "P1$QUICKWINDOW"), "BrowseItems");
    w.bindQueue("Queue:Browse:1", rows);
    w.open();
    const int list = w.feq("?BROWSE:1");
    while (w.accept()) {
        const Event &e = w.event();
        const bool insert = (e.code == event::Accepted && w.field() == w.feq("?INSERT:3"))
                            || (e.code == event::AlertKey && w.field() == list && e.key == key::Insert);
        if (insert) {
            *itemBuffer = ItemRec{};
            *globalRequest = 1;
            UpdateItem();
            answersLog().push_back("thread " + std::to_string(THREAD()) + " got " + std::to_string(*globalResponse)
                                   + " for " + itemBuffer->CODE.str());
            if (*globalResponse == 1) {
                rows.buffer() = *itemBuffer;
                rows.add();
                w.display(list);
                w.setProp(list, Prop::Selected, int(rows.records()));
            }
        } else if (e.code == event::Accepted && w.field() == w.feq("?CLOSE")) {
            break;
        }
    }
    *globalResponse = 1;
}

void MainFrame()
{
    Window w(windowDef("tevotest$main", "P1$APPFRAME"), "MainFrame");
    w.open();
    w.destroy(w.feq("?LEDGER"));   // a ledger this installation does not have
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        if (w.field() == w.feq("?BrowseItems"))
            START(BrowseItems, 25000);
        else if (w.field() == w.feq("?Exit"))
            break;
    }
}

// "ITM:..." and "TER:..." as the current thread's record buffers.
FieldRef resolveRecordFields(std::string_view name)
{
    if (int i = itemLayout().find(name); i >= 0)
        return fieldAt(itemLayout(), &*itemBuffer, i);
    if (int i = termsLayout().find(name); i >= 0)
        return fieldAt(termsLayout(), &*termsBuffer, i);
    return {};
}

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
    const int thread = drv.start(BrowseItems);
    Window &list = drv.window("BrowseItems");
    drv.press(list, "?INSERT:3");
    Window &form = drv.window("UpdateItem");
    EXPECT_EQ(drv.shows(form, ""), "Adding an Item");
    EXPECT_TRUE(list.blocked());
    drv.type(form, "?ITM:CODE", "W1");
    drv.type(form, "?ITM:NAME", "Widget");

    drv.press(form, "?LOOKUP");
    Window &pick = drv.window("SelectTerms");
    EXPECT_TRUE(form.blocked());
    EXPECT_EQ(drv.shows(pick, "?BROWSE:1"), "  1|Net 30              ");
    drv.selectRow(pick, "?BROWSE:1", 2);
    drv.press(pick, "?SELECT:2");
    EXPECT_FALSE(drv.isOpen("SelectTerms"));
    EXPECT_EQ(drv.shows(form, "?TermsName"), "Net 60              ");
    EXPECT_EQ(drv.shows(form, "?ITM:TERMS"), "  2");

    const int formId = form.id();
    drv.press(form, "?OK");
    EXPECT_TRUE(drv.waitClosed(formId));
    EXPECT_EQ(drv.shows(list, "?BROWSE:1"), "W1      |Widget              |  2");

    // A cancelled lookup clears the terms; a cancelled form adds nothing.
    drv.key(list, "?BROWSE:1", key::Insert);
    Window &second = drv.window("UpdateItem");
    drv.press(second, "?LOOKUP");
    drv.activateRow(drv.window("SelectTerms"), "?BROWSE:1", 3);   // a double-click chooses
    EXPECT_EQ(drv.shows(second, "?TermsName"), "Cash                ");
    drv.press(second, "?LOOKUP");
    drv.press(drv.window("SelectTerms"), "?CLOSE");
    EXPECT_EQ(drv.shows(second, "?TermsName"), std::string(20, ' '));
    EXPECT_EQ(drv.shows(second, "?ITM:TERMS"), "  0");
    drv.press(second, "?CANCEL");
    EXPECT_EQ(list.list(list.feq("?BROWSE:1"))->rows(), 1);
    EXPECT_EQ(answersLog(), (std::vector<std::string>{"thread " + std::to_string(thread) + " got 1 for W1",
                                                      "thread " + std::to_string(thread) + " got 2 for "}));
    drv.press(list, "?CLOSE");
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
    EXPECT_EQ(form.focus(), form.feq("?ITM:CODE"));
    drv.type(form, "?ITM:CODE", "N1");
    drv.press(form, "?OK");
    EXPECT_FALSE(drv.isOpen("UpdateItem"));
    EXPECT_EQ(drv.shows(drv.window("BrowseItems"), "?BROWSE:1"), "N1      |No code             |  0");
}

TEST(ScenarioThreads, EachListSeesItsOwnFormsAnswerInEitherOrder)
{
    for (bool laterFirst : {false, true}) {
        ManualClock clock;
        Scheduler sched(&clock);
        Headless drv(sched);
        const int resolver = addUseResolver(resolveRecordFields);
        answersLog().clear();
        const int a = drv.start(BrowseItems);
        const int b = drv.start(BrowseItems);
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

        EXPECT_EQ(drv.shows(*topWindow(a), "?BROWSE:1"), "A1      |                    |  0");
        EXPECT_EQ(drv.shows(*topWindow(b), "?BROWSE:1"), "B1      |                    |  0");
        const std::string gotA = "thread " + std::to_string(a) + " got 1 for A1";
        const std::string gotB = "thread " + std::to_string(b) + " got 1 for B1";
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

    sched.requestClose();
    EXPECT_TRUE(sched.run());
    EXPECT_TRUE(openWindows().empty());
}

} // namespace
} // namespace tevo
