// ReportManager: the run on the progress window's timer and its ending.
#include "framework/reportmanager.h"

#include <chrono>

#include "framework/report_printer.h"
#include "framework/window_place.h"
#include "runtime/threads.h"

namespace tevo {

ReportManager::ReportManager() = default;
ReportManager::~ReportManager() { closeProgress(); }

int ReportManager::Init() { return Level::Benign; }

int ReportManager::Init(ProcessClass &process, Report *report, PrintPreviewClass *preview)
{
    Process = &process;
    report_ = report;
    preview_ = preview;
    RecordsAccepted = 0;
    if (Window *w = progress_.get()) {
        w->setProp(w->feq(kProgressUserString), Prop::Text, std::string());
        process.SetProgressWindow(w);
        w->setTimer(TimerPeriod);
    }
    if (RelationManager *rel = process.Relate())
        rel->SetQuickScan(true, true);
    else if (process.Primary())
        process.Primary()->SetQuickScan(true);
    return process.Reset();
}

int ReportManager::Kill()
{
    closeProgress();
    return Level::Benign;
}

int ReportManager::Run()
{
    Response = 0;
    if (Init() == Level::Benign)
        ask();
    Kill();
    return Response ? Response : 2;
}

Window &ReportManager::OpenProgressWindow(std::string_view procedure)
{
    closeProgress();
    Procedure = std::string(procedure);
    progress_ = std::make_unique<Window>(windowDef(kProgressModule, kProgressWindowLabel), Procedure);
    progress_->open();
    restorePlace(INIMgr, Procedure, *progress_);
    return *progress_;
}

void ReportManager::closeProgress()
{
    if (!progress_)
        return;
    savePlace(INIMgr, Procedure, *progress_);
    progress_->close();
    progress_.reset();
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

void ReportManager::ask()
{
    if (!Process) {
        Response = 2;
        return;
    }
    Window *w = progress_.get();
    if (!w) {
        // No window to drive it: the run goes through at once.
        int r;
        while ((r = Next()) == Level::Benign) {
        }
        finish(r);
        return;
    }
    const int cancel = w->feq(kProgressCancel);
    int ended = -1;
    while (ended < 0 && w->accept()) {
        const Event &e = w->event();
        if (e.code == event::Timer) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < RecordsPerCycle && ended < 0; ++i)
                if (const int r = Next(); r != Level::Benign)
                    ended = r;
            adaptCycle(std::chrono::steady_clock::now() - start);
            Process->ShowProgress();
        } else if (e.code == event::Accepted && e.control == cancel) {
            break;
        }
    }
    if (ended < 0) {
        // Cancelled, or the window closed under the run: nothing goes out.
        Response = 2;
        closeProgress();
        return;
    }
    finish(ended);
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
    closeProgress();
    if (level == Level::Fatal) {
        Response = 2;
        return;
    }
    if (!report_) {
        Response = 1;
        return;
    }
    if (RecordsAccepted == 0) {
        errors().Throw(ErrorId::NoRecords);
        Response = 2;
        return;
    }
    Pages = report_->close();
    if (preview_ && PreviewReports) {
        preview_->Errors = &errors();
        preview_->DocumentName = Procedure.empty() ? preview_->DocumentName : Procedure;
        preview_->Display(Pages);
    } else {
        std::string error;
        if (!printReport(Pages, PrintJob{"", {}, Procedure, 1}, &error))
            errors().ThrowFile(ErrorId::PrintFailed, Procedure, {}, {ErrorCode::BadRequest, error});
    }
    Response = 1;
}

} // namespace tevo
