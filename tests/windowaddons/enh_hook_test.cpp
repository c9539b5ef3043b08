// The MESSAGE hook over the enhanced box, driven headless: a list's delete
// confirmation shows in the replacement box and "&No" keeps the record;
// without the hook the script presenter answers as before; the icon and
// the buttons reach the box as texts it can show and answer by mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/dialogs/message.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/framework/files_fixture.h"
#include "tests/framework/plain_list.h"
#include "tests/framework/procedure_fixture.h"
#include "windowaddons/messagebox/enhanced_message_hook.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo::testing {
namespace {

using T = ControlType;

// Drives a browse list and its update form through a headless window driver to see who answers a
// MESSAGE, the installed enhanced box or the scripted presenter. The fixture starts EnhDepotList
// inside the driver; pressing Delete leads through the list's Run to EnhDepotForm, whose
// PrimeUpdate asks for the confirmation. The test then presses a button in the box and reads the
// record count. The hook has to be in place before the message comes up, and TearDown takes it out
// again.
const WindowDefRegistration enhDepotListDef("tevotest$enh01", {
    .label = "P1$QUICKWINDOW",
    .caption = "Depots",
    .at = {0, 0, 200, 120},
    .controls = {
        {.type = T::List, .feq = "?BROWSE:1", .format = "20L(2)|M~Code~@s4@80L(2)~Name~@s20@", .from = "Queue:Browse"},
        {.type = T::Button, .feq = "?INSERT:3", .text = "&Add"},
        {.type = T::Button, .feq = "?CHANGE:3", .text = "&Edit"},
        {.type = T::Button, .feq = "?DELETE:3", .text = "&Delete"},
        {.type = T::Button, .feq = "?CLOSE", .text = "Cl&ose"},
    },
});

// Shares its window label with the list's definition, so the first argument of windowDef,
// tevotest$enh02 here, is what tells the two apart.
const WindowDefRegistration enhDepotFormDef("tevotest$enh02", {
    .label = "P1$QUICKWINDOW",
    .caption = "Depot",
    .at = {10, 10, 160, 80},
    .controls = {
        {.type = T::Entry, .feq = "?DEP:CODE", .picture = "@s4", .use = "DEP:CODE"},
        {.type = T::Entry, .feq = "?DEP:NAME", .picture = "@s20", .use = "DEP:NAME"},
        {.type = T::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
        {.type = T::Button, .feq = "?CANCEL", .text = "&Cancel"},
    },
});

struct EnhHook;

// The update form, as every form of the system: a delete asks first and
// never shows the window.
struct EnhDepotForm : WindowManager {
    EnhHook &h;
    ToolbarClass toolbar;
    Window w{windowDef("tevotest$enh02", "P1$QUICKWINDOW"), "UpdateDepot"};
    explicit EnhDepotForm(EnhHook &hook) : WindowManager("UpdateDepot"), h(hook) {}
    int Init() override;
    int Kill() override { return WindowManager::Kill(); }
};

struct EnhDepotList : WindowManager {
    EnhHook &h;
    ToolbarClass toolbar;
    Window w{windowDef("tevotest$enh01", "P1$QUICKWINDOW"), "BrowseDepots"};
    PlainList<DepotRec> list;
    explicit EnhDepotList(EnhHook &hook);
    int Init() override;
    int Kill() override { return WindowManager::Kill(); }
    // Opens the form for a request on the selected record. The request has to be in globalRequest
    // before form.Run() starts, and the form's result goes back to the list as its own.
    int Run(int number, int request) override
    {
        WindowManager::Run(number, request);
        *globalRequest = std::uint8_t(request);
        EnhDepotForm form(h);
        return form.Run();
    }
    using WindowManager::Run;
};

// The member order matters: sched keeps the address of clock and drv is built on sched, so each is
// declared after what it uses and destroyed before it.
struct EnhHook : ManagedFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    std::unique_ptr<Headless> drv;
    void SetUp() override
    {
        ManagedFiles::SetUp();
        drv = std::make_unique<Headless>(sched);
        ASSERT_EQ(depots.Open(), Level::Benign);
        addDepot("A", "Athlone");
        addDepot("B", "Bray");
    }
    void TearDown() override
    {
        // Removed for each test, also those that installed nothing, so that a later test such as
        // WithoutTheHook starts with the presenter answering. The driver goes before the files are
        // torn down, since its procedures work on them.
        removeEnhancedMessageHook();
        drv.reset();
        ManagedFiles::TearDown();
    }
    void runList()
    {
        // The procedure object is built inside the lambda, so its window and list live exactly as
        // long as the run. globalRequest is cleared first, so no request left by an earlier run
        // reaches the list.
        drv->start([this] {
            *globalRequest = 0;
            EnhDepotList proc(*this);
            proc.Run();
        });
    }
    std::int64_t depotsNow() { return depots.Records(); }
    // The button of the open message window whose caption is `caption`.
    std::string buttonCaptioned(Window &w, std::string_view caption)
    {
        // Tries button labels 1 to 8 and skips hidden ones, so a spare button with a matching text
        // is not taken. The caption must match whole, ampersand included: "&No" is found, "No" is
        // not. No match gives an empty string.
        for (int n = 1; n <= 8; ++n) {
            const int feq = w.feq(messageButtonLabel(n));
            if (!w.effectivelyHidden(feq) && w.prop(feq, Prop::Text).text() == caption)
                return messageButtonLabel(n);
        }
        return {};
    }
};

int EnhDepotForm::Init()
{
    if (int r = beginProcedure(*this, toolbar, w.feq("?DEP:NAME")); r != Level::Benign)
        return r;
    AddItem(w.feq("?CANCEL"), Response::Cancelled);
    AddUpdateFile(h.depots);
    h.relDepots.Open();
    Primary = &h.relDepots;
    OkControl = w.feq("?OK");
    // Runs before Open(w): a delete asks its question in here, and a result other than Benign
    // leaves Init with the form's window still unopened.
    if (PrimeUpdate() != Level::Benign)
        return Level::Notify;
    Open(w);
    SetAlerts();
    return Level::Benign;
}

EnhDepotList::EnhDepotList(EnhHook &hook)
    : WindowManager("BrowseDepots"), h(hook), list(*this, hook.depots, hook.depotFile.layout, DepotCodeKey)
{
}

int EnhDepotList::Init()
{
    if (int r = beginProcedure(*this, toolbar, w.feq("?BROWSE:1")); r != Level::Benign)
        return r;
    AddItem(w.feq("?CLOSE"), Response::Completed);
    h.relDepots.Open();
    // The name must equal the .from text of ?BROWSE:1 in the definition, or the list box has no
    // rows to show. It is bound before the window opens.
    w.bindQueue("Queue:Browse", list.rows);
    list.w = &w;
    Open(w);
    AddItem(list);
    toolbar.HelpButton = 0;
    SetAlerts();
    return Level::Benign;
}

TEST_F(EnhHook, ADeleteConfirmationShowsInTheReplacementBoxAndNoKeepsTheRecord)
{
    installEnhancedMessageHook({{"LoggedIn", "mary"}});
    runList();
    Window &l = drv->window("BrowseDepots");
    drv->selectRow(l, "?BROWSE:1", 1);
    drv->press(l, "?DELETE:3");
    ASSERT_TRUE(drv->isOpen("Confirm Delete")) << "the replacement box is open";
    Window &box = drv->window("Confirm Delete");
    EXPECT_EQ(box.definition().label, kMessageWindowLabel);
    const std::string no = buttonCaptioned(box, "&No");
    ASSERT_FALSE(no.empty());
    EXPECT_FALSE(buttonCaptioned(box, "&Yes").empty());
    // The id is taken while the box is open, so that waitClosed can ask about it after the press
    // without touching the box again.
    const int id = box.id();
    drv->press(box, no);
    ASSERT_TRUE(drv->waitClosed(id));
    EXPECT_EQ(depotsNow(), 2) << "No keeps the record";

    // Yes deletes it, through the same box.
    drv->press(l, "?DELETE:3");
    // The first box has closed, so the second delete's box is looked up afresh and brings its own
    // id.
    Window &again = drv->window("Confirm Delete");
    const int againId = again.id();
    drv->press(again, buttonCaptioned(again, "&Yes"));
    ASSERT_TRUE(drv->waitClosed(againId));
    EXPECT_EQ(depotsNow(), 1);
    drv->press(l, "?CLOSE");
    EXPECT_TRUE(script->shown().empty()) << "the presenter was never asked";
}

TEST_F(EnhHook, WithoutTheHookThePresenterAnswersAsBefore)
{
    runList();
    Window &l = drv->window("BrowseDepots");
    // The answer is queued before the press, because the presenter needs it as soon as the delete
    // asks.
    script->expectMessage("delete the highlighted record", button::No, "Confirm Delete");
    drv->press(l, "?DELETE:3");
    EXPECT_FALSE(drv->isOpen("Confirm Delete"));
    EXPECT_EQ(depotsNow(), 2);
    drv->press(l, "?CLOSE");
}

TEST_F(EnhHook, TheBoxTakesTheCallersProcedureIconAndMask)
{
    installEnhancedMessageHook({{"LogMessages", "0"}});
    int answer = 0;
    std::string procedure, exe;
    // Captures the locals by reference; they are read further down, after waitClosed, when MESSAGE
    // has returned and the lambda has filled them.
    drv->start([&] {
        Window owner(windowDef("tevotest$enh01", "P1$QUICKWINDOW"), "BrowseDepots");
        owner.open();
        answer = MESSAGE("Stop the run?", "Run", MessageIcon::Exclamation, button::YesNoCancel, button::Cancel);
        // Read after MESSAGE returns, while the owner window is still open. The expected procedure
        // is the second argument of that window, BrowseDepots, not its caption "Depots".
        procedure = hookedMessageBox().FromProcedure.str();
        exe = hookedMessageBox().FromExe.str();
    });
    Window &box = drv->window("Run");
    EXPECT_EQ(messageIconText(MessageIcon::Exclamation), "exclamation");
    EXPECT_EQ(messageIconText(MessageIcon::None), "");
    EXPECT_EQ(box.prop(box.feq(msgwin::Icon), Prop::Text).text(), "exclamation");
    const int id = box.id();
    drv->press(box, buttonCaptioned(box, "Cancel"));
    ASSERT_TRUE(drv->waitClosed(id));
    EXPECT_EQ(answer, button::Cancel);
    EXPECT_EQ(procedure, "BrowseDepots");
    EXPECT_EQ(exe, "windowaddons_tests");
}

} // namespace
} // namespace tevo::testing
