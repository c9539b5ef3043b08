// The main frame: its life (Init, the loop, Kill), its menu's choices and
// its orderly close.
#include "shell/main_menu.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "dictionary/records_settings.h"
#include "runtime/dialogs_standard.h"
#include "runtime/help.h"
#include "runtime/threads.h"
#include "runtime/window.h"
#include "shell/frame_files.h"
#include "shell/main_menu_table.h"
#include "shell/procedures.h"
#include "shell/program_main.h"

namespace tevo::shell {

namespace {

// While procedure threads close, the frame looks this often whether they
// have all returned.
constexpr long kCloseCheck = 10;   // hundredths

class MainFrame {
public:
    MainFrame() : files_(AppErrors), window_(windowDef(kFrameModule, kFrameLabel), kFrameProcedure) {}

    int run()
    {
        if (init() == 0)
            ask();
        kill();
        return response_;
    }

private:
    int init();
    void ask();
    void kill();
    void takeAccepted(int feq);
    bool mayClose();
    void giveUpClosing();
    bool proceduresRunning();
    bool closeRefused() const;
    void standardAction(int action);
    void removeModuleMenus();
    void placeWindow(bool save);

    FrameFiles files_;
    Window window_;
    bool opened_ = false;
    int response_ = Response::Cancelled;
    std::vector<int> started_;   // the procedure threads this frame started
    std::set<int> asked_;        // those asked to close in the close under way
    bool closing_ = false;
};

int MainFrame::init()
{
    AppErrors.SetProcedureName(kFrameProcedure);
    GlobalRequest = Request::None;
    GlobalResponse = Response::None;
    files_.open();
    files_.readSettings();
    callProcedure("SetCurrentPeriods");
    if (GlobalResponse == Response::Cancelled)
        return Level::Cancel;
    files_.readCompany();
    window_.open();
    opened_ = true;
    removeModuleMenus();
    placeWindow(false);
    return Level::Benign;
}

void MainFrame::kill()
{
    files_.close();
    if (opened_) {
        placeWindow(true);
        window_.close();
    }
    AppErrors.SetProcedureName();
}

void MainFrame::ask()
{
    Window &w = window_;
    while (w.accept()) {
        const Event &e = w.event();
        if (e.code == event::Accepted && w.field() != 0)
            takeAccepted(w.field());
        else if ((e.code == event::CloseWindow || e.code == event::CloseDown) && w.field() == 0) {
            if (!mayClose())
                w.keepOpen();
        } else if (e.code == event::Timer && closing_) {
            if (!proceduresRunning())
                break;
            if (closeRefused())
                giveUpClosing();
        }
    }
}

// Flags are read once, when the frame opens; a change in the settings shows
// at the next start.
void MainFrame::removeModuleMenus()
{
    const struct {
        std::uint8_t flag;
        std::string_view menu;
    } modules[] = {
        {SDT->JOBCOSTING, kJobCostingMenu},
        {SDT->GENERALLEDGER, kGeneralLedgerMenu},
        {SDT->ACCOUNTSRECEIVABLE, kReceivablesMenu},
    };
    for (const auto &m : modules)
        if (m.flag == 0)
            window_.destroy(window_.feq(m.menu));
}

void MainFrame::takeAccepted(int feq)
{
    const MenuRow *row = findMenuRow(window_.at(feq).label);
    if (!row)
        return;
    if (closing_ && row->action != stdaction::Exit)
        giveUpClosing();
    if (!row->procedure.empty()) {
        if (const int thread = startProcedure(row->procedure))
            started_.push_back(thread);
        return;
    }
    standardAction(row->action);
}

void MainFrame::standardAction(int action)
{
    switch (action) {
    case stdaction::Exit:
        window_.post(event::CloseWindow);
        break;
    case stdaction::PrintSetup:
        printerDialog({}, PrinterForm::PrintSetup, programPrinter());
        break;
    case stdaction::HelpContents:
        showHelp(HelpAction::Contents);
        break;
    case stdaction::HelpSearch:
        showHelp(HelpAction::Search);
        break;
    case stdaction::HelpOnHelp:
        showHelp(HelpAction::HowToUse);
        break;
    default:   // cut, copy, paste and the arrangement are the view's
        break;
    }
}

bool MainFrame::proceduresRunning()
{
    Scheduler *s = Scheduler::instance();
    std::erase_if(started_, [s](int t) { return !s || !s->alive(t); });
    return !started_.empty();
}

// A close of the frame: every procedure thread still running is asked to
// close, once, through a CloseDown to its innermost window, which runs that
// window's own cancel handling (and the windows beneath it get theirs as
// each closes). The frame stays until all have returned; a program close
// already sent them theirs.
bool MainFrame::mayClose()
{
    if (!proceduresRunning())
        return true;
    Scheduler *s = Scheduler::instance();
    for (int t : started_)
        if (asked_.insert(t).second && !s->closing())
            POST(event::CloseDown, 0, t);
    if (!closing_) {
        closing_ = true;
        window_.setTimer(kCloseCheck);
    }
    return false;
}

// A thread asked to close that has taken its CloseDown (none waits in its
// queue) and whose innermost window is open and no longer closing down has
// refused: the program stays.
bool MainFrame::closeRefused() const
{
    Scheduler *s = Scheduler::instance();
    for (int t : asked_) {
        const Window *top = s && s->alive(t) ? topWindow(t) : nullptr;
        const auto closeDown = [](const Event &e) { return e.code == event::CloseDown; };
        if (top && s->waitingEvents(t, closeDown) == 0 && !top->closingDown())
            return true;
    }
    return false;
}

void MainFrame::giveUpClosing()
{
    closing_ = false;
    asked_.clear();
    window_.setTimer(0);
}

void MainFrame::placeWindow(bool save)
{
    Window &w = window_;
    WindowPlace place{
        .maximized = w.prop(0, Prop::Maximize).truth(),
        .minimized = w.prop(0, Prop::Iconize).truth(),
        .x = int(w.prop(0, Prop::Xpos).number().toInt64()),
        .y = int(w.prop(0, Prop::Ypos).number().toInt64()),
        .width = int(w.prop(0, Prop::Width).number().toInt64()),
        .height = int(w.prop(0, Prop::Height).number().toInt64()),
    };
    if (save) {
        AppIni.Update(kFrameProcedure, place);
        return;
    }
    if (!AppIni.Fetch(kFrameProcedure, place))
        return;
    w.setProp(0, Prop::Xpos, place.x);
    w.setProp(0, Prop::Ypos, place.y);
    if (place.width > 0 && place.height > 0) {
        w.setProp(0, Prop::Width, place.width);
        w.setProp(0, Prop::Height, place.height);
    }
    if (place.maximized)
        w.setProp(0, Prop::Maximize, 1);
    else if (place.minimized)
        w.setProp(0, Prop::Iconize, 1);
}

} // namespace

void MainMenu()
{
    const int response = MainFrame().run();
    GlobalResponse = std::uint8_t(response);
}

} // namespace tevo::shell
