// WindowManager: the life of a procedure's window, its event dispatch, the
// closing buttons, and the update form's completion, cancel query and
// history copy.
#include "framework/windowmanager.h"

#include <algorithm>

#include "framework/toolbar.h"
#include "runtime/dialogs/message_queries.h"
#include "runtime/dialogs/standard.h"
#include "runtime/system/help.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_place.h"

namespace tevo {

namespace {
namespace Req = tevo::Request;
namespace Resp = tevo::Response;

// Drives one window from Init through the event loop to Kill, and writes or puts back the form's
// record on the way. Events go to the components first, then by kind to the Take methods; OK leads
// through acceptAll and a Completed event to Complete, while Cancel and a close lead to
// TakeCancel. Both paths end in SetResponse, which records the answer and asks for the close. The
// history copy, taken at Open, is what Changed compares with and what discard restores, so it must
// be taken after the record is primed.
bool isFormRequest(int request)
{
    return request == Req::Insert || request == Req::Change || request == Req::View
           || request == Req::SaveAndContinue;
}
} // namespace

// --- life

int WindowManager::Init()
{
    killed_ = false;
    ending_ = false;
    closing_ = false;
    batchInserted_ = false;
    Response = Resp::None;
    OriginalRequest = Request;
    Opened = false;
    history_.clear();
    if (Errors && !Procedure.empty()) {
        // The old name has to be read before it is replaced, since Kill hands it back from
        // callerName_.
        callerName_ = Errors->GetProcedureName();
        Errors->SetProcedureName(Procedure);
    }
    return Level::Benign;
}

void WindowManager::Open(Window &window)
{
    window_ = &window;
    // Placed before it shows, so it opens where it was left.
    placeWindow(false);
    if (!window.isOpen())
        window.open();
    Opened = true;
    if (toolbar_)
        toolbar_->Init(window);
    TakeHistory();
}

int WindowManager::Run()
{
    // When Init refuses, the loop is skipped but Kill still runs, so whatever Init had already set
    // up is released.
    if (Init() == Level::Benign)
        Ask();
    Kill();
    return Response != Resp::None ? Response : Resp::Cancelled;
}

int WindowManager::Run(int, int) { return Resp::Cancelled; }

void WindowManager::Ask()
{
    // ending_ is already set when SetResponse was called before the loop, and then no event is
    // read.
    if (!window_ || !window_->isOpen() || ending_)   // answered before the loop began
        return;
    Reset(true);
    selectFirstField();
    while (window_->accept())
        if (TakeEvent() != Level::Benign)
            break;
}

int WindowManager::Kill()
{
    // A procedure may call Kill itself before Run does; the second call answers Notify and touches
    // nothing. Init clears the flag for another run.
    if (killed_)
        return Level::Notify;
    killed_ = true;
    for (WindowComponent *c : components_)
        c->Kill();
    // After a cancel through TakeCancel the history is already empty, so this second discard does
    // nothing. It does the work when a closing button other than Cancel ended the form.
    if (Response != Resp::Completed)
        discard();
    CloseWindow();
    // A form called from a list gives the list its name back.
    if (Errors && !Procedure.empty()) {
        if (callerName_.empty())
            Errors->SetProcedureName();
        else
            Errors->SetProcedureName(callerName_);
    }
    return Level::Benign;
}

// Typing starts in FirstField, or in the window's first field that takes
// it as the window stands once Init has protected, hidden and primed what
// it would.
void WindowManager::selectFirstField()
{
    // With FirstField 0 and no control that takes input, first is 0 and nothing is selected.
    if (const int first = FirstField ? FirstField : window_->firstInput())
        window_->select(first);
}

void WindowManager::CloseWindow()
{
    // The place is saved while the window is still open. When Kill comes here after an earlier
    // CloseWindow, placeWindow finds the window closed and saves nothing.
    if (Opened && window_)
        placeWindow(true);
    if (window_ && window_->isOpen())
        window_->close();
}

// --- the form's record

int WindowManager::PrimeUpdate()
{
    if (!Primary || !Primary->Me)
        return Level::Benign;
    switch (Request) {
    case Req::Insert:
    case Req::SaveAndContinue: {
        if (InsertAction == InsertMode::None)
            return Level::Notify;
        Response = Resp::Completed;
        const int r = Primary->Me->PrimeRecord(true);
        if (r == Level::Benign)
            PrimeFields();
        // Until OK stores the record the answer stands at Cancelled, so a form left in any other
        // way makes Kill put the buffers back.
        Response = Resp::Cancelled;
        return r;
    }
    case Req::Delete: {
        Response = Resp::Cancelled;
        if (DeleteAction == DeleteMode::None)
            return Level::Notify;
        if (DeleteAction == DeleteMode::Confirm && !confirmDelete())
            return Level::Notify;
        // Set by the callback, so that a delete stopped by MayDelete can be told from one that
        // failed for another reason; only the first calls TellDeleteRefused, once Delete has
        // returned.
        bool refused = false;
        const int deleted = Primary->Delete([&] {
            refused = !MayDelete();
            return !refused;
        });
        if (deleted == Level::Benign)
            Response = Resp::Completed;
        else if (refused)
            TellDeleteRefused();
        // Notify even after a successful delete, because no window is to be shown; the outcome is
        // in Response.
        return Level::Notify;
    }
    default:
        return Level::Benign;
    }
}

std::vector<FileManager *> WindowManager::historyFiles()
{
    std::vector<FileManager *> files;
    if (Primary && Primary->Me)
        files.push_back(Primary->Me);
    // The primary file comes first and a file added twice, or added as well as being primary, is
    // listed once. The order matters: history copies are matched to files by index.
    for (FileManager *f : updateFiles_)
        if (std::find(files.begin(), files.end(), f) == files.end())
            files.push_back(f);
    std::erase_if(files, [](FileManager *f) { return f->UseFile(FileManager::kUseSetUp) != Level::Benign; });
    return files;
}

void WindowManager::TakeHistory()
{
    history_.clear();
    for (FileManager *f : historyFiles())
        history_.push_back(f->SaveBuffer());
}

void WindowManager::RestoreHistory()
{
    const std::vector<FileManager *> files = historyFiles();
    // The second bound covers a file added after the copy was taken: it has no copy, so its buffer
    // is left as it is.
    for (std::size_t i = 0; i < files.size() && i < history_.size(); ++i)
        files[i]->RestoreBuffer(history_[i]);
}

bool WindowManager::Changed()
{
    const std::vector<FileManager *> files = historyFiles();
    for (std::size_t i = 0; i < files.size() && i < history_.size(); ++i) {
        const FileManager::Snapshot now = files[i]->SaveBuffer();
        // Memos are held apart from the record's bytes, so an edit to a memo alone is found only
        // by the second comparison.
        if (now.bytes != history_[i].bytes || now.memos != history_[i].memos)
            return true;
    }
    return false;
}

// The record goes back as it was when the window opened, and a number
// drawn for an insert is given back: a form that did not complete leaves
// nothing behind.
void WindowManager::discard()
{
    // An empty history means there is nothing to undo. Clearing it below makes a repeated call
    // harmless, so an auto-number is given back once.
    if (history_.empty())
        return;
    RestoreHistory();
    history_.clear();
    if (Primary && (Request == Req::Insert || Request == Req::SaveAndContinue))
        Primary->CancelAutoInc();
}

int WindowManager::Complete()
{
    // Without a primary file, or with a request such as Delete or None, OK has nothing to write
    // and simply ends the window.
    if (!Primary || !isFormRequest(Request)) {
        SetResponse(Resp::Completed);
        return Level::Benign;
    }
    switch (Request) {
    case Req::View:
        SetResponse(Resp::Cancelled);
        return Level::Benign;
    case Req::Change:
        if (ChangeAction == ChangeMode::None)
            return Level::Notify;
        // A failed update returns before SetResponse, so the window stays open with the user's
        // entries; TakeCompleted carries on whatever the result.
        if (int r = Primary->Update(); r != Level::Benign)
            return r;
        SetResponse(Resp::Completed);
        return Level::Benign;
    // Insert and SaveAndContinue both arrive here, as View and Change are handled above and other
    // requests were turned away at the top.
    default: {
        if (InsertAction == InsertMode::None)
            return Level::Notify;
        if (int r = Primary->Insert(); r != Level::Benign)
            return r;
        if (InsertAction == InsertMode::Caller) {
            SetResponse(Resp::Completed);
            return Level::Benign;
        }
        // Batch: the next record starts at once, in the same window, from
        // the record as the caller primed it, with a number of its own.
        batchInserted_ = true;
        RestoreHistory();
        // Cleared so that, if priming the next record fails, Kill has no old copy to restore.
        history_.clear();
        const int primed = PrimeUpdate();
        // PrimeUpdate left Cancelled here, but a record has been stored, so the caller must be
        // told Completed however the window ends.
        Response = Resp::Completed;
        if (primed != Level::Benign) {
            SetResponse(Resp::Completed);
            return Level::Benign;
        }
        TakeHistory();
        Reset(true);
        selectFirstField();
        return Level::Benign;
    }
    }
}

bool WindowManager::TakeCancel()
{
    const bool asks = Primary && CancelAction == CancelMode::AskWhenChanged
                      && (Request == Req::Insert || Request == Req::Change || Request == Req::SaveAndContinue);
    if (asks && window_) {
        // Brings the controls' contents into the buffers first; without it Changed would miss what
        // was typed but not yet taken.
        Update();
        if (Changed()) {
            switch (askAboutChanges()) {
            case ChangesChoice::Keep:
                return false;
            case ChangesChoice::Save:
                window_->acceptAll();   // completes through TakeCompleted, or stops on a field
                return false;
            case ChangesChoice::Discard:
                break;
            }
        }
    }
    // Undoes only the record now on screen. In a batch where two records were stored and a third
    // is cancelled, the third's number is given back and the answer is still Completed.
    discard();
    if (VCRRequest)
        *VCRRequest = VCR::None;
    SetResponse(batchInserted_ ? Resp::Completed : Resp::Cancelled);
    return true;
}

// --- events

int WindowManager::TakeEvent()
{
    const Event &e = window_->event();
    // A component that answers true hides the event from the components after it and from all the
    // handling below.
    for (WindowComponent *c : components_)
        if (c->TakeEvent(e))
            return Level::Benign;
    // Control 0 marks an event of the window itself, so field events never reach TakeWindowEvent.
    if (e.control == 0)
        return e.code == event::Completed ? TakeCompleted() : TakeWindowEvent();
    if (int r = TakeFieldEvent(); r != Level::Benign)
        return r;
    switch (e.code) {
    case event::Accepted:
        return TakeAccepted();
    case event::Selected:
        return TakeSelected();
    case event::NewSelection:
        return TakeNewSelection();
    default:
        return Level::Benign;
    }
}

int WindowManager::TakeAccepted()
{
    const int f = window_->field();
    // OkControl is 0 when the form has no OK button, so field 0 must not match it. This test comes
    // before closers_, so an OK button registered there too still completes the form.
    if (f != 0 && f == OkControl) {
        // An OK press that arrives while acceptAll is running must not start another one inside
        // it.
        if (!window_->inAcceptAll())
            window_->acceptAll();
        return Level::Benign;
    }
    if (auto it = closers_.find(f); it != closers_.end()) {
        // Cancel goes through the query about changes; other closing buttons end the window at
        // once with their own answer.
        if (it->second == Resp::Cancelled)
            TakeCancel();
        else
            SetResponse(it->second);
        return Level::Benign;
    }
    if (const Control *c = window_->control(f); c && c->stdAction != 0)
        return standardAction(c->stdAction);
    return Level::Benign;
}

int WindowManager::TakeSelected() { return Level::Benign; }
int WindowManager::TakeNewSelection() { return Level::Benign; }
int WindowManager::TakeFieldEvent() { return Level::Benign; }

int WindowManager::TakeCompleted()
{
    Complete();
    return Level::Benign;
}

int WindowManager::TakeWindowEvent()
{
    const Event &e = window_->event();
    // Once ending_ is set the close is the one SetResponse posted, and the user is not asked a
    // second time.
    if ((e.code == event::CloseWindow || e.code == event::CloseDown) && !ending_) {
        // Tells SetResponse, called inside TakeCancel, not to post another close for the one being
        // handled.
        closing_ = true;
        const bool closes = TakeCancel();
        closing_ = false;
        if (!closes)
            window_->keepOpen();
    }
    return Level::Benign;
}

bool WindowManager::TakeToolbar(int code)
{
    if (!Primary || !window_ || !isFormRequest(Request))
        return false;
    if (!VCR::isMove(code) && code != VCR::Save)
        return false;
    // Stored before the form completes, so the caller finds the move when the window ends. Save
    // clears it, since it asks for no move, and a later cancel clears it too.
    if (VCRRequest)
        *VCRRequest = code == VCR::Save ? VCR::None : code;
    // A viewed record ends directly, not through TakeCancel, which would clear the move just
    // stored.
    if (Request == Req::View)
        SetResponse(Resp::Cancelled);
    else
        window_->acceptAll();
    return true;
}

// The standard actions the view does not carry out itself (it tiles,
// cascades, cuts, copies and pastes). Print and page set-up change the
// program's printer, which every print and preview starts from.
int WindowManager::standardAction(int action)
{
    switch (action) {
    case stdaction::Exit:
        // Exit is aimed at the application frame when there is one; otherwise this window gets the
        // close, which passes through TakeWindowEvent and its cancel query.
        if (Window *frame = appFrame())
            frame->post(event::CloseWindow);
        else
            window_->post(event::CloseWindow);
        break;
    case stdaction::PrintSetup:
        printerDialog({}, PrinterForm::PrintSetup, programPrinter());
        break;
    case stdaction::PageSetup:
        printerDialog({}, PrinterForm::PageSetup, programPrinter());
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
    default:
        break;
    }
    return Level::Benign;
}

// --- what the window holds

void WindowManager::SetAlerts()
{
    for (WindowComponent *c : components_)
        c->SetAlerts();
}

void WindowManager::Update()
{
    if (window_ && window_->isOpen())
        window_->update();
    for (WindowComponent *c : components_)
        c->Update();
}

void WindowManager::Reset(bool force)
{
    for (WindowComponent *c : components_)
        c->Reset(force);
    if (window_ && window_->isOpen())
        window_->display();
}

void WindowManager::SetResponse(int response)
{
    Response = response;
    // A later call may still change the answer, but the close is posted only once.
    if (ending_)
        return;
    ending_ = true;
    // A close already under way ends the loop by itself.
    if (!closing_ && window_ && window_->isOpen())
        window_->post(event::CloseWindow);
}

void WindowManager::AddItem(ToolbarClass &toolbar)
{
    toolbar_ = &toolbar;
    toolbar.AddTarget(*this);
    // Covers a toolbar added after Open; one added before it is initialized by Open.
    if (window_)
        toolbar.Init(*window_);
    AddItem(static_cast<WindowComponent &>(toolbar));
}

void WindowManager::AddItem(int control, int response)
{
    closers_[control] = response;
    // If several buttons are registered with Cancelled, all of them cancel and CancelControl holds
    // the last one.
    if (response == Resp::Cancelled)
        CancelControl = control;
}

void WindowManager::AddItem(WindowComponent &component)
{
    // Adding a component again keeps its first place in the order, so it is not offered an event
    // twice.
    if (std::find(components_.begin(), components_.end(), &component) == components_.end())
        components_.push_back(&component);
}

void WindowManager::AddUpdateFile(FileManager &file)
{
    if (std::find(updateFiles_.begin(), updateFiles_.end(), &file) == updateFiles_.end())
        updateFiles_.push_back(&file);
}

// The window's place, kept under the procedure's name.
void WindowManager::placeWindow(bool save)
{
    // The procedure's name is the section the place is kept under, so a window without one is
    // neither restored nor saved.
    if (Procedure.empty() || !window_)
        return;
    IniFile *file = INIMgr ? INIMgr->File() : nullptr;
    if (!save)
        restorePlace(file, Procedure, *window_);
    else if (window_->isOpen())
        savePlace(file, Procedure, *window_);
}

} // namespace tevo
