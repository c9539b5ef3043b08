// The main frame: a window manager over the frame window (its Init, Kill
// and menu choices), the four files it keeps open, and its orderly close.
#include "shell/main_menu.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "dictionary/records_settings.h"
#include "dictionary/sysid.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "shell/main_menu_table.h"
#include "shell/procedures.h"
#include "shell/program_main.h"
#include "storage/wait_notice.h"
#include "utilities/single_record.h"

namespace tevo::shell {

namespace {

// The settings record was stored (System Setup's OK, say): its module
// flags show in the menu bar at once.
constexpr int kSettingsStored = event::User + 1;

// While procedure threads close, the frame looks this often whether they
// have all returned.
constexpr long kCloseCheck = 10;   // hundredths

// The files the frame keeps open for its life, in the order they open and
// close.
constexpr FileId kFrameFiles[] = {FileId::Central, FileId::SYSDATA, FileId::SYSNUMB, FileId::Users};

// The frame thread's relation manager of a file, as Relate:: answers it.
DictionaryRelate &related(FileId file)
{
    if (DictionaryRelate *r = relateOf(file))
        return *r;
    throwManagersNotSet(file);
}

class MainFrame : public WindowManager {
public:
    MainFrame(Window &window, ToolbarClass &toolbar) : WindowManager(kFrameProcedure), window_(window), toolbar_(toolbar)
    {
        Errors = &AppErrors;
        INIMgr = &AppIni;
    }

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;
    int TakeWindowEvent() override;

private:
    void showModuleMenus();
    bool mayClose();
    void giveUpClosing();
    bool proceduresRunning();
    bool closeRefused() const;

    Window &window_;
    ToolbarClass &toolbar_;
    std::vector<int> started_;   // the procedure threads this frame started
    std::set<int> asked_;        // those asked to close in the close under way
    bool closing_ = false;
    int settingsWatch_ = 0;
};

// The single record of a file into its process-wide buffer: the first in
// file order. An empty file keeps the buffer as it is (all zeros in a new
// data set), and is not an error.
template <class Ref>
void readFirst(Ref file)
{
    file->Set();
    file->Next();
}

int MainFrame::Init()
{
    Request = GlobalRequest;
    if (const int r = WindowManager::Init(); r != Level::Benign)
        return r;
    VCRRequest = &tevo::VCRRequest.get();
    GlobalRequest = Request::None;
    GlobalResponse = Response::None;
    AddItem(toolbar_);
    // Each open that fails has been reported by its manager; Kill's close
    // of it does nothing.
    for (FileId file : kFrameFiles)
        related(file).Open();
    FilesOpened = true;
    EnsureCountersRecord();   // a failure has been told; SysId asks again
    readFirst(Access::SYSDATA);
    callProcedure("SetCurrentPeriods");
    if (GlobalResponse == Response::Cancelled)
        return Level::Fatal;   // the frame never shows
    readFirst(Access::Central);
    Open(window_);
    // A wait for another workstation saving is told in the frame's status
    // line, where it stays until the next word replaces it.
    setWaitListener([frame = &window_](std::string_view words) { frame->setStatus(1, std::string(words)); });
    showModuleMenus();
    const int thread = THREAD();
    const int frame = window_.id();
    settingsWatch_ = watchSingleRecord(FileId::SYSDATA, [thread, frame] {
        postEvent(thread, Event{.code = kSettingsStored, .window = frame});
    });
    SetAlerts();
    return Level::Benign;
}

// The window manager gives the error manager back its name (none on the
// program's thread), saves the frame's place when it was shown and closes
// it; then the files go.
int MainFrame::Kill()
{
    setWaitListener({});
    if (settingsWatch_) {
        unwatchSingleRecord(settingsWatch_);
        settingsWatch_ = 0;
    }
    if (const int r = WindowManager::Kill(); r != Level::Benign)
        return r;
    if (FilesOpened) {
        for (FileId file : kFrameFiles)
            related(file).Close();
        FilesOpened = false;
    }
    return Level::Benign;
}

// A module that is off has its menu hidden, with all its items; one turned
// on or off in the settings shows or hides it at once, without a restart.
void MainFrame::showModuleMenus()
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
        window_.hide(window_.feq(m.menu), m.flag == 0);
}

// An item that names a procedure starts it on a thread of its own and
// does nothing else; the standard items are the window manager's.
int MainFrame::TakeAccepted()
{
    const MenuRow *row = findMenuRow(window_.at(window_.field()).label);
    if (!row)
        return WindowManager::TakeAccepted();
    if (closing_ && row->action != stdaction::Exit)
        giveUpClosing();
    if (row->procedure.empty())
        return WindowManager::TakeAccepted();
    if (const int thread = startProcedure(row->procedure))
        started_.push_back(thread);
    return Level::Benign;
}

int MainFrame::TakeWindowEvent()
{
    const Event &e = window_.event();
    if (e.code == kSettingsStored) {
        showModuleMenus();
        return Level::Benign;
    }
    if (e.code == event::CloseWindow || e.code == event::CloseDown) {
        if (mayClose())
            return WindowManager::TakeWindowEvent();
        window_.keepOpen();
        return Level::Benign;
    }
    if (e.code == event::Timer && closing_) {
        if (!proceduresRunning())
            return Level::Notify;   // every procedure has returned: the frame ends
        if (closeRefused())
            giveUpClosing();
        return Level::Benign;
    }
    return WindowManager::TakeWindowEvent();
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

} // namespace

void MainMenu()
{
    Window frame(windowDef(kFrameModule, kFrameLabel), kFrameProcedure);
    ToolbarClass toolbar;
    MainFrame manager(frame, toolbar);
    GlobalResponse = std::uint8_t(manager.Run());
}

} // namespace tevo::shell
