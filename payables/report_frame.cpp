// The payables report frame: the order of its steps and the names every
// page binds.
#include "payables/report_frame.h"

#include <algorithm>

#include <QGuiApplication>

#include "dictionary/files.h"
#include "dictionary/globals.h"
#include "dictionary/tevobase.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_measure.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

String<10> FromCustomerCode;
String<10> ToCustomerCode;
std::int32_t FromDate = 0;
std::int32_t ToDate = 0;
std::int32_t DepositDate = 0;
std::uint8_t DepositBankCode = 0;
std::int32_t StatementDate = 0;
std::uint8_t ReportOuterBreak = 0;

namespace {

namespace Resp = tevo::Response;

const LibraryModule *moduleInUse = nullptr;

// The leave answer of an Init: no window, nothing printed.
constexpr int kLeave = 3;

} // namespace

const LibraryModule &payablesModule() { return moduleInUse ? *moduleInUse : tevobase::Library; }

void setPayablesModule(const LibraryModule *module) { moduleInUse = module; }

const ReportMeasurer &reportMeasurer()
{
    static const ReportFixedMeasurer fixed;
    if (!QGuiApplication::instance())
        return fixed;
    static const QtReportMeasurer real;
    return real;
}

PayablesRange PayablesRange::current()
{
    PayablesRange r;
    r.FromCustomerCode = tevo::FromCustomerCode;
    r.ToCustomerCode = tevo::ToCustomerCode;
    r.FromDate = tevo::FromDate;
    r.ToDate = tevo::ToDate;
    r.DepositDate = tevo::DepositDate;
    r.DepositBankCode = tevo::DepositBankCode;
    r.StatementDate = tevo::StatementDate;
    return r;
}

bool PayablesRange::excludesVendor(std::string_view code) const
{
    const std::string_view from = FromCustomerCode.view(), to = ToCustomerCode.view();
    if (!CLIP(from).empty() && compareNoCase(code, from) < 0)
        return true;
    return !CLIP(to).empty() && compareNoCase(code, to) > 0;
}

PayablesReport::PayablesReport(std::string procedure) { Procedure = std::move(procedure); }

PayablesReport::~PayablesReport() = default;

int PayablesReport::FrameProcess::ValidateRecord()
{
    if (const int r = owner_.RecordTest(); r != Level::Benign)
        return r;
    return ProcessClass::ValidateRecord();
}

int PayablesReport::Init()
{
    const LibraryModule &lib = payablesModule();
    Errors = lib.ErrorsInUse;
    INIMgr = lib.IniInUse;
    Request = GlobalRequest;
    if (const int r = ReportManager::Init(); r != Level::Benign)
        return r;
    GlobalRequest = tevo::Request::None;
    GlobalResponse = Resp::None;
    if (OpenFiles() != Level::Benign)
        return kLeave;
    filesOpen_ = true;
    FilesOpened = true;
    if (AskRange() != Resp::Completed)
        return kLeave;
    Range = PayablesRange::current();
    if (PrepareRun() != Level::Benign)
        return kLeave;
    RunDate = TODAY();
    RunTime = CLOCK();
    PrintTimeDate = printedAtText(RunDate, RunTime);
    SetTitles();
    ReportDef layout = Layout();
    if (!layout.name.empty()) {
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

void PayablesReport::bindFrameNames(Report &r)
{
    r.bind("ReportTitle", [this] { return Value(ReportTitle.str()); });
    r.bind("ReportSubTitle", [this] { return Value(ReportSubTitle.str()); });
    r.bindValue("PrintTimeDate", Value(PrintTimeDate.str()));
    r.bind("CEN:USERNAME", dictionaryField("CEN:USERNAME"));
    r.bind("ReportOuterBreak", [] { return Value(int(ReportOuterBreak)); });
}

int PayablesReport::Kill()
{
    const int r = ReportManager::Kill();
    process_.Kill();
    if (filesOpen_)
        CloseFiles();
    filesOpen_ = false;
    return r;
}

bool PayablesReport::PrintDirect(const PageModel &pages)
{
    const PrintSettings &printer = programPrinter();
    std::string error;
    if (printPages(pages, PrintJob{printer.printer, {}, Procedure, std::max(printer.copies, 1)}, &error))
        return true;
    static ErrorClass fallback;
    (Errors ? *Errors : fallback).ThrowFile(ErrorId::PrintFailed, Procedure, {}, {ErrorCode::BadRequest, error});
    return false;
}

int PayablesReport::Run()
{
    const int response = ReportManager::Run();
    GlobalResponse = std::uint8_t(response);
    return response;
}

} // namespace tevo
