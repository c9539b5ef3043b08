// The report frame of every library: the order of its steps and the names
// every page binds.
#include "dictionary/report_frame.h"

#include <algorithm>

#include <QGuiApplication>

#include "dictionary/files.h"
#include "dictionary/globals.h"
#include "dictionary/records_settings.h"
#include "dictionary/report_page.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_measure.h"

namespace tevo {

// One value shared by the whole program; each report's binding reads it afresh when called.
std::uint8_t ReportOuterBreak = 0;

namespace {

namespace Resp = tevo::Response;

// The leave answer of an Init: no window, nothing printed.
constexpr int kLeave = 3;

} // namespace

// The choice is made again at each call: fixed measures while there is no Qt application, real
// ones once it exists.
const ReportMeasurer &reportMeasurer()
{
    static const ReportFixedMeasurer fixed;
    if (!QGuiApplication::instance())
        return fixed;
    // Built at the first call that finds an application, since Qt's font handling needs one.
    static const QtReportMeasurer real;
    return real;
}

ReportFrame::ReportFrame(std::string procedure, const LibraryModule &library) : library_(library)
{
    Procedure = std::move(procedure);
}

ReportFrame::~ReportFrame() = default;

// The report's own test comes first; any result but Benign is returned as it is, and the base
// class check is not reached.
int ReportFrame::FrameProcess::ValidateRecord()
{
    if (const int r = owner_.RecordTest(); r != Level::Benign)
        return r;
    return ProcessClass::ValidateRecord();
}

// Each early return of kLeave comes before the process and report are handed to the manager. Files
// already open by then stay open until Kill.
int ReportFrame::Init()
{
    Errors = library_.ErrorsInUse;
    INIMgr = library_.IniInUse;
    // Must be read before GlobalRequest is cleared below.
    Request = GlobalRequest;
    if (const int r = ReportManager::Init(); r != Level::Benign)
        return r;
    GlobalRequest = tevo::Request::None;
    GlobalResponse = Resp::None;
    if (OpenFiles() != Level::Benign)
        return kLeave;
    // Set only after OpenFiles succeeds, so that Kill closes nothing that was not opened.
    filesOpen_ = true;
    FilesOpened = true;
    if (AskRange() != Resp::Completed)
        return kLeave;
    TakeLimits();
    if (PrepareRun() != Level::Benign)
        return kLeave;
    // Taken once, after the range has been answered, so every page carries the same date and time.
    RunDate = TODAY();
    RunTime = CLOCK();
    PrintTimeDate = printedAtText(RunDate, RunTime);
    SetTitles();
    ReportDef layout = Layout();
    // A layout without a name means no printed report: report_ stays null and the manager is given
    // no preview either.
    if (!layout.name.empty()) {
        // Has to come before the layout is moved into the report, and uses the same measurer as
        // the report will.
        fitCompanyName(layout, CEN->USERNAME.view(), reportMeasurer());
        report_ = std::make_unique<Report>(std::move(layout), reportMeasurer());
        bindFrameNames(*report_);
        BindNames(*report_);
    }
    Window &progress = OpenProgressWindow(Procedure);
    SetUpProcess(progress);
    if (INIMgr)
        preview_.SetINIManager(*INIMgr);
    preview_.AllowUserZoom = true;
    PreviewReports = true;
    const int r = ReportManager::Init(process_, report_.get(), report_ ? &preview_ : nullptr);
    ShowProgressTexts(progress);
    return r;
}

// The titles are read through this frame when asked for, so the frame must outlive the report's
// use of them. PrintTimeDate is passed as a finished value and must be set beforehand.
void ReportFrame::bindFrameNames(Report &r)
{
    r.bind("ReportTitle", [this] { return Value(ReportTitle.str()); });
    r.bind("ReportSubTitle", [this] { return Value(ReportSubTitle.str()); });
    r.bindValue("PrintTimeDate", Value(PrintTimeDate.str()));
    r.bind("CEN:USERNAME", dictionaryField("CEN:USERNAME"));
    r.bind("ReportOuterBreak", [] { return Value(int(ReportOuterBreak)); });
}

// Files close last, after the manager and the process have finished with them. Clearing the flag
// keeps a second Kill from closing them again.
int ReportFrame::Kill()
{
    const int r = ReportManager::Kill();
    process_.Kill();
    if (filesOpen_)
        CloseFiles();
    filesOpen_ = false;
    return r;
}

bool printOnProgramPrinter(const PageModel &pages, std::string_view document, ErrorClass *errors)
{
    const PrintSettings &printer = programPrinter();
    std::string error;
    // A copies setting of 0 or less prints one copy.
    if (printPages(pages, PrintJob{printer.printer, {}, std::string(document), std::max(printer.copies, 1)}, &error))
        return true;
    // Reports the failure when the caller has no error manager to give.
    static ErrorClass fallback;
    (errors ? *errors : fallback).ThrowFile(ErrorId::PrintFailed, document, {}, {ErrorCode::BadRequest, error});
    return false;
}

bool ReportFrame::PrintDirect(const PageModel &pages) { return printOnProgramPrinter(pages, Procedure, Errors); }

int ReportFrame::Run()
{
    const int response = ReportManager::Run();
    // Callers get the response both ways, here narrowed to a byte and as the return value.
    GlobalResponse = std::uint8_t(response);
    return response;
}

} // namespace tevo
