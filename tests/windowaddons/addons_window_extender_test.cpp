// The window extender through the recording shell service, headless: tray
// clicks as a table, a minimise with and without a tray, the session's
// question against AllowShutdown and ProcessShutdown, a refused end closing
// nothing and the end posting the close-down, deactivation, a restore asked
// from outside, two extenders kept apart by their windows, icon names and
// tooltips, top-most, the /proc scan by name and the program's own names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/dialogs/message.h"
#include "runtime/system/processes.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/os_shell.h"
#include "windowaddons/window_extender.h"

namespace tevo::testing {
namespace {

// Both the single-window tests and the two-extender test open windows from this definition. They
// pass their own caption, because the driver looks windows up by caption and two windows from one
// definition would otherwise be indistinguishable. The ?Close button exists so that an Accepted
// event has a control to name.
const WindowDefRegistration extenderMainDef("tevotest$addons_extender", {
    .label = "P1$MAIN",
    .caption = "Main",
    .at = {0, 0, 160, 80},
    .controls = {{.type = ControlType::Button, .feq = "?Close", .text = "Close"}},
});

// An extender that writes down which hooks ran and answers the session's
// question as told.
struct RecordedExtender : WindowExtenderClass {
    // Held by reference, so what the hooks wrote can still be checked after the window loop has
    // destroyed the extender.
    std::vector<std::string> &log;
    std::uint8_t shutdownAnswer = 1;
    explicit RecordedExtender(std::vector<std::string> &l) : log(l) {}
    void TrayIconMouseLeft() override { log.push_back("left"); }
    void TrayIconMouseRight() override { log.push_back("right"); }
    void TrayIconMouseLeft2() override { log.push_back("left2"); }
    void TrayIconMouseRight2() override { log.push_back("right2"); }
    // The hook writes "asked" before it answers, so a test can tell a refusal by the hook from a
    // refusal made without asking it.
    std::uint8_t ProcessShutdown() override
    {
        log.push_back("asked");
        return shutdownAnswer;
    }
};

// A main window whose loop hands every event to its extender, as the class
// asks, and notes a close-down reaching it.
struct ExtenderRun {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    RecordingShell shell;
    // The recording shell is in place before any window or extender exists, and the pointer it
    // displaced is kept. The destructor body puts that pointer back before the shell member itself
    // is destroyed, so no dangling shell stays installed.
    OsShell *before = setOsShell(&shell);
    std::vector<std::string> log;
    std::unique_ptr<RecordedExtender> ext;
    // Read once, when open() calls Init, so a test must change these before open(). A later change
    // goes through the extender's own setters.
    std::uint8_t allowShutdown = 1, allowTray = 1;
    bool ended = false;

    ~ExtenderRun() { setOsShell(before); }

    // Starts the window's procedure on a logical thread and finds the window by its caption. The
    // Window is a local of that procedure, so the returned reference must not be used once
    // finish(), a close or a session end has let the loop run out.
    Window &open(const std::string &caption = "Main")
    {
        drv.start([this, caption] {
            Window w(windowDef("tevotest$addons_extender", "P1$MAIN"), caption);
            w.setProp(0, Prop::Text, caption);
            w.open();
            // The extender is made after the window is open and on the window's own thread, and
            // Init ties it to that window.
            ext = std::make_unique<RecordedExtender>(log);
            ext->Init(w, allowShutdown, allowTray, "APP.ICO", "Tevo Accounts");
            while (w.accept()) {
                // The extender sees the event before the loop looks at it. The log lines below
                // therefore show the state the extender left behind: a close that finds the window
                // on the tray is logged as hidden=0 active=1, already restored.
                ext->TakeEvent();
                if (w.event().code == event::CloseDown)
                    log.push_back("close-down");
                if (w.event().code == event::CloseWindow)
                    log.push_back(std::string("closing hidden=") + (hidden(w) ? "1" : "0") +
                                  " active=" + (active(w) ? "1" : "0"));
                // Only Accepted leaves the loop by a break. CloseWindow and CloseDown are merely
                // noted here and end the loop through accept() itself.
                if (w.event().code == event::Accepted)
                    break;
            }
            // Destroyed while the window is still in scope, so the destructor can take its icon
            // off the tray. From here on ext is null, and a test that sees ended set must not
            // touch it.
            ext.reset();
            ended = true;
        });
        return drv.window(caption);
    }
    // Posts the event a user's minimise would bring instead of setting the property, so the
    // extender meets it through TakeEvent. Settling afterwards lets the loop handle it before the
    // test looks.
    void minimise(Window &w)
    {
        postEvent(w.thread(), userWindowEvent(w.id(), event::Iconized));
        drv.settle();
    }
    void click(Window &w, TrayClick how)
    {
        shellTrayClicked(handleOf(w), how);
        drv.settle();
    }
    // The procedure's own end (a hidden window takes no user's press).
    void finish(Window &w)
    {
        postEvent(w.thread(), Event{.code = event::Accepted, .control = w.feq("?Close"), .window = w.id()});
        drv.settle();
    }
    // Control 0 stands for the window itself in these property reads.
    bool hidden(Window &w) { return w.prop(0, Prop::Hide).truth(); }
    bool active(Window &w) { return w.prop(0, Prop::Active).truth(); }
};

TEST(WindowExtender, AMinimiseSendsTheWindowToTheTrayAndClicksReachTheirHooks)
{
    struct ClickCase {
        TrayClick how;
        std::vector<std::string> hooks;
        // Only the right double-click restores the window. The other three clicks run their hook
        // and leave the icon and the hidden window as they were.
        bool backFromTray;
    };
    const std::vector<ClickCase> cases = {
        {TrayClick::Trigger, {"left"}, false},
        {TrayClick::Context, {"right"}, false},
        {TrayClick::DoubleClick, {"left2"}, false},
        {TrayClick::RightDoubleClick, {"right2"}, true},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(int(c.how));
        ExtenderRun run;
        Window &w = run.open();
        run.minimise(w);
        // A fatal check, as are the later ones on the number of icons: front() on an empty list
        // would be undefined.
        ASSERT_EQ(run.ext->OnTray, 1);
        EXPECT_TRUE(run.hidden(w));
        EXPECT_FALSE(run.active(w));
        ASSERT_EQ(run.shell.shown.size(), 1u);
        const TrayIconRecord &nid = run.shell.shown.front();
        EXPECT_EQ(nid.Hwnd, handleOf(w));
        EXPECT_EQ(nid.UID, 1);
        EXPECT_EQ(nid.UFlags, 7);
        EXPECT_EQ(nid.UCbMessage, 0x660);
        EXPECT_EQ(nid.ToolTip, "Tevo Accounts");
        run.click(w, c.how);
        EXPECT_EQ(run.log, c.hooks);
        // The flag, the hidden state and the icon have to change together. For RightDoubleClick
        // this means OnTray 0, a visible window and no icon; for the other clicks OnTray 1, a
        // hidden window and the icon still shown.
        EXPECT_EQ(run.ext->OnTray, c.backFromTray ? 0 : 1);
        EXPECT_EQ(run.hidden(w), !c.backFromTray);
        EXPECT_EQ(run.shell.shown.empty(), c.backFromTray);
        if (c.backFromTray) {
            EXPECT_TRUE(run.active(w));
            EXPECT_EQ(run.shell.calls.back().action, "delete");
        }
        // In three of the four cases the window is still hidden with its icon shown, so this also
        // covers ending a procedure straight from the tray.
        run.finish(w);
        EXPECT_TRUE(run.shell.shown.empty());   // the destructor took the icon away
        EXPECT_TRUE(run.ended);
    }
}

// Three separate obstacles must lead to the same result: no tray at all, a tray the program may
// not use, and a tray that turns the icon down. A window hidden in any of these cases would leave
// the user no way back to it.
TEST(WindowExtender, WithoutATrayAMinimiseBringsTheWindowBackRestored)
{
    struct NoTrayCase {
        const char *name;
        bool tray, refuseIcons;
        std::uint8_t allowTray;
    };
    const std::vector<NoTrayCase> cases = {
        {"no tray on the desktop", false, false, 1},
        {"the tray not allowed", true, false, 0},
        {"the icon refused", true, true, 1},
    };
    for (const NoTrayCase &c : cases) {
        SCOPED_TRACE(c.name);
        ExtenderRun run;
        // The shell and the permission are set before open(), since Init receives the permission
        // there.
        run.shell.tray = c.tray;
        run.shell.refuseIcons = c.refuseIcons;
        run.allowTray = c.allowTray;
        Window &w = run.open();
        run.minimise(w);
        EXPECT_EQ(run.ext->OnTray, 0);
        EXPECT_FALSE(run.hidden(w));
        // Both properties must be off: the window comes back at its normal size, neither minimised
        // nor maximised.
        EXPECT_FALSE(w.prop(0, Prop::Iconize).truth());
        EXPECT_FALSE(w.prop(0, Prop::Maximize).truth());
        EXPECT_TRUE(run.active(w));
        EXPECT_TRUE(run.shell.shown.empty());
        // Called directly, AddTrayIcon reports the failure as 0. The row where the program forbids
        // the tray is left out, as only the two shell-side obstacles are checked this way.
        if (c.allowTray) {
            EXPECT_EQ(run.ext->AddTrayIcon(), 0);
        }
        run.finish(w);
    }
}

TEST(WindowExtender, ClosingOrMaximisingTheWindowOnTheTrayBringsItBack)
{
    struct OnTrayCase {
        int code;
        std::vector<std::string> log;
        bool ended;
    };
    const std::vector<OnTrayCase> cases = {
        {event::CloseWindow, {"closing hidden=0 active=1"}, true},
        {event::Maximized, {}, false},
    };
    for (const OnTrayCase &c : cases) {
        SCOPED_TRACE(eventName(c.code));
        ExtenderRun run;
        Window &w = run.open();
        run.minimise(w);
        ASSERT_EQ(run.ext->OnTray, 1);
        // The close request is built by hand for the window, while the maximise goes through the
        // same helper as a minimise.
        postEvent(w.thread(), c.code == event::CloseWindow ? Event{.code = c.code, .window = w.id()}
                                                            : userWindowEvent(w.id(), c.code));
        run.drv.settle();
        EXPECT_EQ(run.log, c.log);
        EXPECT_TRUE(run.shell.shown.empty());
        EXPECT_EQ(run.shell.calls.back().action, "delete");
        // For the close the loop has ended, so the extender and the window are gone and only the
        // log and the shell may be read. The maximise leaves them alive, which is why the
        // remaining checks sit inside the condition.
        EXPECT_EQ(run.ended, c.ended);
        if (!c.ended) {
            EXPECT_EQ(run.ext->OnTray, 0);
            EXPECT_FALSE(run.hidden(w));
            EXPECT_TRUE(run.active(w));
            run.finish(w);
        }
    }
}

// With allow 0 the hook is not consulted, so an answer of 1 changes nothing and the log stays
// empty. With allow 1 the hook's answer decides, and only 1/1 lets the session end.
TEST(WindowExtender, TheSessionsQuestionAndItsEnd)
{
    struct QuestionCase {
        std::uint8_t allow, answer;
        bool lets;
        std::vector<std::string> asked;
    };
    const std::vector<QuestionCase> cases = {
        {0, 0, false, {}},
        {0, 1, false, {}},
        {1, 0, false, {"asked"}},
        {1, 1, true, {"asked"}},
    };
    for (const QuestionCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.allow) + "/" + std::to_string(c.answer));
        ExtenderRun run;
        run.allowShutdown = c.allow;
        Window &w = run.open();
        // Can only be set now, because the extender comes into being inside open().
        run.ext->shutdownAnswer = c.answer;
        EXPECT_EQ(shellSessionQuestion(), c.lets);
        EXPECT_EQ(run.ext->OnShutdown, c.allow ? c.answer : 0);
        // Until the end comes nothing closes: a logout another program
        // cancels after this one agreed closes nothing either.
        run.drv.settle();
        EXPECT_EQ(run.log, c.asked);
        EXPECT_TRUE(w.isOpen());
        if (!c.lets) {
            run.finish(w);
            continue;
        }
        // The end itself closes nothing directly. It posts a close-down, which the loop meets
        // during settle(), logs after "asked" and then ends on.
        shellSessionEnd();
        run.drv.settle();
        EXPECT_EQ(run.log, (std::vector<std::string>{"asked", "close-down"}));
        EXPECT_TRUE(run.ended);
    }
}

TEST(WindowExtender, OnShutdownIsAnsweredAfreshAndRefusedChangesOfTheSettingsStay)
{
    ExtenderRun run;
    Window &w = run.open();
    // A refusal must not stick: the second question runs the hook again and replaces OnShutdown,
    // going from 0 to 1.
    run.ext->shutdownAnswer = 0;
    EXPECT_FALSE(shellSessionQuestion());
    run.ext->shutdownAnswer = 1;
    EXPECT_TRUE(shellSessionQuestion());
    EXPECT_EQ(run.ext->OnShutdown, 1);
    run.ext->SetAllowShutdown(0);   // refused once an end was agreed
    EXPECT_EQ(run.ext->GetAllowShutdown(), 1);
    run.minimise(w);
    run.ext->SetAllowTrayIcon(0);   // refused while on the tray
    EXPECT_EQ(run.ext->GetAllowTrayIcon(), 1);
    run.finish(w);   // hidden windows still close as the program asks
}

TEST(WindowExtender, WithoutAnExtenderTheEndAsksTheProgramToCloseInOrder)
{
    RecordingShell shell;
    OsShell *before = setOsShell(&shell);
    // The flag has to be clear beforehand, or the check after the session end would prove nothing.
    ASSERT_FALSE(programEndRequested());
    shellSessionEnd();
    EXPECT_TRUE(programEndRequested());
    setOsShell(before);
}

TEST(WindowExtender, DeactivationGoesToTheTrayOnlyWhenAskedAndARestoreFromOutsideSkipsTheHook)
{
    ExtenderRun run;
    Window &w = run.open();
    // First with the setting untouched: losing the focus must leave the window alone until
    // SetToTrayOnLoseFocus turns the behaviour on.
    shellDeactivated();
    run.drv.settle();
    EXPECT_EQ(run.ext->OnTray, 0);
    run.ext->SetToTrayOnLoseFocus(1);
    shellDeactivated();
    run.drv.settle();
    EXPECT_EQ(run.ext->OnTray, 1);
    shellRestoreAsked();   // another instance's restore: sender 0
    run.drv.settle();
    EXPECT_EQ(run.ext->OnTray, 0);
    EXPECT_FALSE(run.hidden(w));
    EXPECT_TRUE(run.log.empty());   // TrayIconMouseRight2 is for the own thread's clicks only
    run.finish(w);
}

TEST(WindowExtender, TwoExtendersOnOneThreadNeverReachEachOther)
{
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    RecordingShell shell;
    OsShell *before = setOsShell(&shell);
    std::vector<std::string> log1, log2;
    auto first = std::make_unique<RecordedExtender>(log1);
    auto second = std::make_unique<RecordedExtender>(log2);
    // Only the number of the first window is kept, so that the test body can address it after its
    // extender is gone.
    int w1 = 0;
    drv.start([&] {
        Window a(windowDef("tevotest$addons_extender", "P1$MAIN"), "First");
        a.open();
        first->Init(a, 1, 1, "", std::nullopt);
        Window b(windowDef("tevotest$addons_extender", "P1$MAIN"), "Second");
        b.open();
        second->Init(b, 1, 1, "", std::nullopt);
        w1 = a.id();
        // The latest extender heads the thread's chain and PrvWinExt points to the one before it.
        EXPECT_EQ(WindowExtenderClass::ThreadWindowExtender(), second.get());
        EXPECT_EQ(second->PrvWinExt, first.get());
        first->SendToTray();
        second->SendToTray();
        EXPECT_EQ(shell.shown.size(), 2u);
        first.reset();   // out of order: the second's chain skips it
        EXPECT_EQ(second->PrvWinExt, nullptr);
        EXPECT_EQ(WindowExtenderClass::ThreadWindowExtender(), second.get());
        // Only the second window has a loop. The first stays open behind it with no extender,
        // which makes it the target for a click that must reach nobody.
        while (b.accept()) {
            second->TakeEvent();
            if (b.event().code == event::Accepted)
                break;
        }
        second.reset();
        EXPECT_EQ(WindowExtenderClass::ThreadWindowExtender(), nullptr);
    });
    ASSERT_EQ(shell.shown.size(), 1u);   // the first's icon went with it
    Window &b = drv.window("Second");
    shellTrayClicked(windowHandle(w1), TrayClick::Trigger);   // the first's window: no one
    shellTrayClicked(handleOf(b), TrayClick::DoubleClick);
    drv.settle();
    EXPECT_TRUE(log1.empty());
    // One entry and no more: the click on the first window must not fall through to the extender
    // that is left.
    EXPECT_EQ(log2, (std::vector<std::string>{"left2"}));
    postEvent(b.thread(), Event{.code = event::Accepted, .control = b.feq("?Close"), .window = b.id()});
    drv.settle();
    EXPECT_TRUE(shell.shown.empty());
    setOsShell(before);
}

TEST(WindowExtender, IconNamesTooltipsAndTopMost)
{
    ExtenderRun run;
    Window &w = run.open();
    // The dot four places from the end becomes an underscore: APP.ICO gives APP_ICO and TRAY.PNG
    // gives TRAY_PNG. A.B has a dot too, but is too short for the rule.
    EXPECT_EQ(run.ext->IconName, "APP_ICO");
    run.ext->SetIconName("A.B");   // shorter than four characters: as given
    EXPECT_EQ(run.ext->IconName, "A.B");
    run.ext->SetIconName("AB");
    EXPECT_EQ(run.ext->IconName, "AB");
    run.ext->SetIconName("TRAY.PNG");
    EXPECT_EQ(run.ext->IconName, "TRAY_PNG");
    EXPECT_EQ(run.ext->IconHandle, 0);   // no such file: no picture
    run.ext->SetToolTip(std::string(70, 'x'));
    // The tooltip is cut to 63 characters, so 70 lose their last seven.
    EXPECT_EQ(run.ext->ToolTip, std::string(63, 'x'));
    // The icon has to be on the tray for a new tooltip to reach the shell as a change of the
    // existing record.
    run.minimise(w);
    run.ext->SetToolTip("On the tray");
    EXPECT_EQ(run.shell.calls.back().action, "modify");
    EXPECT_EQ(run.shell.calls.back().record.UFlags, 6);
    EXPECT_EQ(run.shell.shown.front().ToolTip, "On the tray");
    // Brings the window back from the tray before its top-most and active states are checked.
    run.click(w, TrayClick::RightDoubleClick);

    run.ext->SetTopWindow(1);
    EXPECT_TRUE(w.prop(0, Prop::TopMost).truth());
    run.ext->SetTopWindow(0);   // raised; the top-most state stays
    EXPECT_TRUE(w.prop(0, Prop::TopMost).truth());
    EXPECT_TRUE(run.active(w));
    EXPECT_EQ(run.ext->GetMainWindowThread(), w.thread());
    run.finish(w);
}

TEST(WindowExtender, TheProgramsOwnNamesAndTheProcessScanByName)
{
    // No window and no Init: the name and process queries work on a bare extender.
    WindowExtenderClass x;
    const std::string full = x.GetExeFullFileName();
    EXPECT_EQ(full, programFilePath());
    EXPECT_EQ(full.substr(full.rfind('/') + 1), x.GetExeFileName());
    // By an explicit name the own process counts like any other.
    const long found = x.IsInstanceRunning(x.GetExeFileName() + "   ");
    ASSERT_NE(found, 0);
    EXPECT_EQ(UPPER(processExeName(found)), UPPER(x.GetExeFileName()));
    EXPECT_EQ(processSessionId(found), processSessionId(long(::getpid())));
    // The own process matches the name, so the scan has at least one hit, and the one it returns
    // may not have a higher id than the own process.
    EXPECT_EQ(findSessionProcess(UPPER(x.GetExeFileName()), false) <= long(::getpid()), true);
    // Compared only for inequality, since another copy of the program may be running; its id or 0
    // would both be right.
    EXPECT_NE(x.IsInstanceRunning(), long(::getpid()));   // the own process skipped
    EXPECT_EQ(x.IsInstanceRunning("no-such-program-here"), 0);
    EXPECT_EQ(x.RestoreInstanceRunning("no-such-program-here"), 0);
}

} // namespace
} // namespace tevo::testing
