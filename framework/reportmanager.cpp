// ReportManager: the run on the progress window's timer and its ending.
#include "framework/reportmanager.h"

#include <chrono>

#include "runtime/qt/qt_print.h"

namespace tevo {

namespace Resp = tevo::Response;

ReportManager::ReportManager() = default;

ReportManager::~ReportManager()
{
    if (progress_ && progress_->isOpen())
        progress_->close();
}

int ReportManager::Init()
{
    ended_ = -1;
    RecordsAccepted = 0;
    Pages = {};
    return WindowManager::Init();
}

int ReportManager::Init(ProcessClass &process, Report *report, PrintPreviewClass *preview)
{
    Process = &process;
    // A report prints one state of the files; a process may write, so it
    // reads as it goes unless it asks otherwise.
    if (report)
        process.ReadSnapshot = true;
    report_ = report;
    preview_ = preview;
    RecordsAccepted = 0;
    if (Window *w = GetWindow(); w && w->isOpen()) {
        w->setProp(w->feq(kProgressUserString), Prop::Text, std::string());
        process.SetProgressWindow(w);
        w->setTimer(TimerPeriod);
    }
    if (RelationManager *rel = process.Relate())
        rel->SetQuickScan(true, true);
    else if (process.Primary())
        process.Primary()->SetQuickScan(true);
    const int r = process.Reset();
    if (r == Level::Benign)
        postNextBatch();
    return r;
}

void ReportManager::postNextBatch()
{
    if (Window *w = GetWindow(); w && w->isOpen() && !OneRecordPerTick)
        w->post(kNextBatchEvent);
}

Window &ReportManager::OpenProgressWindow(std::string_view procedure)
{
    if (progress_ && progress_->isOpen())
        CloseWindow();
    Procedure = std::string(procedure);
    progress_ = std::make_unique<Window>(windowDef(kProgressModule, kProgressWindowLabel), Procedure);
    Open(*progress_);
    AddItem(progress_->feq(kProgressCancel), Resp::Cancelled);
    return *progress_;
}

ErrorClass &ReportManager::errors()
{
    static ErrorClass fallback;
    if (Errors)
        return *Errors;
    return Process && Process->Primary() ? Process->Primary()->ErrorManager() : fallback;
}

int ReportManager::TakeRecord() { return Process->TakeRecord(); }

int ReportManager::Next()
{
    if (!Process)
        return Level::Fatal;
    const int r = Process->Next();
    if (r == Level::Benign) {
        ++RecordsAccepted;
        TakeRecord();
    }
    return r;
}

void ReportManager::Ask()
{
    if (!Process) {
        SetResponse(Resp::Cancelled);
        return;
    }
    Window *w = GetWindow();
    if (!w || !w->isOpen()) {
        // No window to drive it: the run goes through at once.
        int r;
        while ((r = Next()) == Level::Benign) {
        }
        finish(r);
        return;
    }
    WindowManager::Ask();
    if (ended_ < 0) {
        // Cancelled, or the window closed under the run: nothing goes out.
        Process->EndSnapshot();
        SetResponse(Resp::Cancelled);
        CloseWindow();
        return;
    }
    finish(ended_);
}

int ReportManager::TakeWindowEvent()
{
    const int code = GetWindow()->event().code;
    if (code != event::Timer && code != kNextBatchEvent)
        return WindowManager::TakeWindowEvent();
    if (Response != Resp::None || ended_ >= 0)   // answered (Cancel): the close is on its way
        return Level::Benign;
    const auto start = std::chrono::steady_clock::now();
    // A record taken may answer the run (a process that must stop): the
    // batch ends there, so no further record is read.
    const int batch = OneRecordPerTick ? 1 : RecordsPerCycle;
    for (int i = 0; i < batch && ended_ < 0 && Response == Resp::None; ++i)
        if (const int r = Next(); r != Level::Benign)
            ended_ = r;
    adaptCycle(std::chrono::steady_clock::now() - start);
    Process->ShowProgress();
    if (ended_ >= 0)
        return Level::Notify;
    if (code == kNextBatchEvent && Response == Resp::None)
        postNextBatch();
    return Level::Benign;
}

// A tick's work grows while it is quick and shrinks when it keeps the
// window from answering, so a long run goes at the speed of the file.
void ReportManager::adaptCycle(std::chrono::steady_clock::duration spent)
{
    const auto budget = std::chrono::milliseconds(kCycleBudgetMillis);
    if (spent < budget / 2 && RecordsPerCycle < kMaxRecordsPerCycle)
        RecordsPerCycle *= 2;
    else if (spent > budget && RecordsPerCycle > 1)
        RecordsPerCycle /= 2;
}

void ReportManager::finish(int level)
{
    Process->EndSnapshot();
    CloseWindow();
    if (level == Level::Fatal) {
        SetResponse(Resp::Cancelled);
        return;
    }
    ProcessEnded();
    if (!report_) {
        SetResponse(Resp::Completed);
        return;
    }
    if (RecordsAccepted == 0) {
        errors().Throw(ErrorId::NoRecords);
        SetResponse(Resp::Cancelled);
        return;
    }
    Pages = report_->close();
    if (preview_ && PreviewReports) {
        preview_->Errors = &errors();
        if (!Procedure.empty())
            preview_->DocumentName = Procedure;
        preview_->Display(Pages);
    } else {
        std::string error;
        if (!printPages(Pages, PrintJob{"", {}, Procedure, 1}, &error))
            errors().ThrowFile(ErrorId::PrintFailed, Procedure, {}, {ErrorCode::BadRequest, error});
    }
    SetResponse(Resp::Completed);
}

} // namespace tevo
