// ReportManager: the window manager of a report procedure. Its window is
// the framework's progress window; the process is read on that window's
// timer inside the window manager's own loop, and the run ends in the print
// preview of the report's pages (or on the printer, or with nothing printed
// when there is no report).
//
// Life (WindowManager's): Run() = Init(); when it answers 0, Ask (the run);
// always Kill(); the answer is the response (1 completed, 2 cancelled or
// failed; 2 when none was set). A procedure's Init override names itself,
// asks its range window (answering 3 when it is cancelled: no progress
// window, no preview, no message), opens the progress window, sets the
// process up and calls Init(process, report, preview).
//
// Invariants:
//   - records are read in batches of RecordsPerCycle, doubled after a batch
//     that took under half of kCycleBudgetMillis and halved after one over
//     it; while records remain, the next batch is posted behind the
//     progress window's pending events (the user's Cancel among them), so
//     the run goes at the speed of the file and Cancel answers within one
//     batch; the window's timer reads a batch too, should nothing be
//     posted; the bar and text are refreshed once per batch; no record is
//     read once the run has an answer;
//   - Cancel (or closing the progress window) ends the run with response 2
//     and nothing is previewed or printed;
//   - a failed read (reported by the view) ends the run with response 2;
//   - a report run that accepted no record shows error 28 ("No Records")
//     and previews nothing; a process without a report shows nothing;
//   - the progress window is closed, and its place saved under the
//     procedure's name, before the preview opens.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/printpreview.h"
#include "framework/process.h"
#include "framework/windowmanager.h"
#include "runtime/reports/engine.h"
#include "runtime/windows/window.h"

namespace tevo {

class ReportManager : public WindowManager {
public:
    static constexpr int kCycleBudgetMillis = 50;
    static constexpr int kMaxRecordsPerCycle = 1 << 16;

    ReportManager();
    ~ReportManager() override;

    // The procedure's start; the framework's (WindowManager's) answers 0.
    int Init() override;
    // The framework's set-up of the run: the process (Reset now), the
    // report (nullptr: a process that prints nothing) and the previewer
    // (nullptr: straight to the printer).
    int Init(ProcessClass &process, Report *report, PrintPreviewClass *preview);
    // The run: the window manager's loop on the progress window, or every
    // record at once when no progress window was opened; then the ending.
    void Ask() override;

    // Opens the framework's progress window for `procedure` (which becomes
    // Procedure), at the place kept under its name; its Cancel answers 2.
    Window &OpenProgressWindow(std::string_view procedure);
    Window *ProgressWindow() const { return progress_.get(); }

    // One record: the next of the process, taken when accepted.
    int Next();
    // Takes an accepted record: the process's TakeRecord.
    virtual int TakeRecord();
    // The process has read its last record, and nothing is shown or
    // printed yet: what the procedure owes the user about the run comes
    // before the preview. Not called for a run cancelled or failed.
    virtual void ProcessEnded() {}
    // The posted batch and the timer's tick read the next batch; other
    // window events as every window's.
    int TakeWindowEvent() override;

    // The event that starts the next batch (a framework's own, below
    // event::User).
    static constexpr int kNextBatchEvent = 0x3F1;

    // --- settings (Errors nullptr: the process's primary file's)
    // Reports are previewed unless one says otherwise; the list tools'
    // printing follows the same choice.
    static constexpr bool kPreviewReports = true;
    bool PreviewReports = kPreviewReports;   // false: a report goes to the printer without a preview
    int RecordsPerCycle = 25;
    long TimerPeriod = 10;        // hundredths
    // One record a batch, each on the timer's tick and none posted: a run
    // that a test (driving a manual clock) catches between two records. A
    // report manager made takes the process-wide default, which a test of
    // a whole procedure sets.
    static inline bool OneRecordPerTickByDefault = false;
    bool OneRecordPerTick = OneRecordPerTickByDefault;
    ProcessClass *Process = nullptr;

    // After the run: the pages the report made, and the records accepted.
    PageModel Pages;
    std::int64_t RecordsAccepted = 0;

private:
    void adaptCycle(std::chrono::steady_clock::duration spent);
    void postNextBatch();
    void finish(int level);
    ErrorClass &errors();

    Report *report_ = nullptr;
    PrintPreviewClass *preview_ = nullptr;
    std::unique_ptr<Window> progress_;
    int ended_ = -1;   // what the last read answered once the view ended; -1 while reading
};

} // namespace tevo
