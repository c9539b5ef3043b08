// The job reports' frame and the frame of the code lists.
#include "jobcosting/job_report.h"

#include <optional>

#include "dictionary/dictionary.h"
#include "dictionary/files.h"
#include "dictionary/globals.h"
#include "jobcosting/tevojobs.h"

namespace tevo::tevojobs {

namespace {

// RecordTest's answer for a job left out.
constexpr int kSkip = Level::Cancel;

// The file a job is joined to, the key used to find its record there, and the Jobs field that
// supplies the key's value.
struct JoinRow {
    FileId file;
    int key;
    const char *from;
};

JoinRow joinRow(JobJoin join)
{
    switch (join) {
    case JobJoin::Customer:
        return {FileId::CUSTOMER, CUSTOMERRecord::CodeKey.index, "JOB:CUSTOMER"};
    case JobJoin::Salesperson:
        return {FileId::SlPerson, SlPersonRecord::CodeKey.index, "JOB:SALESPERSON"};
    // Leaves the switch for the return below it, so the function has a result on every path.
    case JobJoin::Type:
        break;
    }
    return {FileId::JobType, JobTypeRecord::CodeKey.index, "JOB:JOBTYPE"};
}

// A blank limit is an open end.
std::optional<Value> bound(const std::string &limit)
{
    if (CLIP(limit).empty())
        return std::nullopt;
    // Trailing blanks are dropped, so a stored limit of "C10  " bounds the range as "C10".
    return Value(std::string(CLIP(limit)));
}

// The fields of a job every job report may print, and the joined names.
constexpr std::string_view kJobNames[] = {
    "JOB:SYSID", "JOB:JOBNUMBER", "JOB:DESCRIPTION", "JOB:CUSTOMER", "JOB:STARTDATE", "JOB:COMPLETIONDATE",
    "JOB:COMPLETE", "JOB:SALESPERSON", "JOB:JOBTYPE", "JOB:LASTINVOICE", "JOB:LASTLABOR", "JOB:LASTMATERIAL",
    "JOB:BUDGETEDINCOME", "JOB:BUDGETEDLABORUNITS", "JOB:BUDGETEDLABORCOST", "JOB:BUDGETEDMATERIALCOST",
    "JOB:BUDGETEDEXPENDITURE", "JOB:INCOME", "JOB:LABOR", "JOB:LABORUNITS", "JOB:MATERIALS", "JOB:EXPENDITURE",
    "JOB:Comments", "CUS:NAME", "SLP:NAME", "JTP:DESCRIPTION"};

void bindFields(Report &r, std::span<const std::string_view> names)
{
    for (std::string_view name : names)
        r.bind(name, dictionaryField(name));
}

} // namespace

// PrepareRun and SetUpProcess both take their field and From value from here, so the primed buffer
// and the range agree on where the run starts.
SortLimits sortLimits(JobSort sort, const JobLimits &l)
{
    switch (sort) {
    case JobSort::Number:
        return {"JOB:JOBNUMBER", "FromJob", l.FromJob.str(), l.ToJob.str()};
    case JobSort::Customer:
        return {"JOB:CUSTOMER", "FromCustomerCode", l.FromCustomerCode.str(), l.ToCustomerCode.str()};
    case JobSort::Salesperson:
        return {"JOB:SALESPERSON", "FromSalesperson", l.FromSalesperson.str(), l.ToSalesperson.str()};
    case JobSort::Type:
        break;
    }
    return {"JOB:JOBTYPE", "FromType", l.FromType.str(), l.ToType.str()};
}

// Only a reference to the row is kept, so the row must outlive the report; the profit reports pass
// rows of a constant table.
JobReport::JobReport(const JobReportRow &row) : ReportFrame(std::string(row.procedure), Library), row_(row) {}

int JobReport::OpenFiles()
{
    const FileId files[] = {FileId::Jobs, joinRow(row_.join).file, FileId::Central, FileId::SYSDATA};
    // MoreFiles are tried only once the first four are open; if either step fails, the close below
    // covers what was opened before it.
    if (files_.open(files) && files_.open(MoreFiles()))
        return Level::Benign;
    files_.close();
    return Level::Notify;
}

void JobReport::CloseFiles() { files_.close(); }

int JobReport::AskRange()
{
    // The window answers through GlobalResponse, 1 for Continue and 2 otherwise, and that number
    // is handed back as it stands.
    row_.rangeWindow();
    return GlobalResponse;
}

void JobReport::TakeLimits() { Limits = JobLimits::current(); }

int JobReport::PrepareRun()
{
    // The buffer is cleared before the From value goes in; the other way round the clear would
    // wipe the start value.
    Access::Jobs->ClearBuffer();
    const SortLimits s = sortLimits(row_.sort, Limits);
    dictionaryField(s.field).set(Value(s.from));
    return Level::Benign;
}

void JobReport::SetTitles()
{
    ReportTitle = row_.title;
    ReportSubTitle.clear();
}

ReportDef JobReport::Layout() { return row_.layout(); }

void JobReport::BindNames(Report &r)
{
    bindFields(r, kJobNames);
    // Read through the object when the value is asked for, because RecordTest sets Completed anew
    // for each job that passes. The lambda holds this, so the binding must not be used after the
    // report is gone.
    r.bind("Completed", [this] { return Value(Completed.str()); });
}

void JobReport::SetUpProcess(Window &progress)
{
    const SortLimits s = sortLimits(row_.sort, Limits);
    const JoinRow join = joinRow(row_.join);
    step_.Init(StepFlag::NoCase);
    const ViewDef view{&*Access::Jobs, {ViewJoin{accessOf(join.file), join.key, {join.from}, false}}};
    process().Init(view, &*Relate::Jobs, progress.feq(kProgressPctText), &Thermometer, &step_, s.field);
    process().AddSortOrder(row_.key.index);
    // With From "C10" and To blank, the range starts at C10 and has no upper end.
    process().AddRange(s.field, bound(s.from), bound(s.to));
    // The row's filter text must use exactly this name, such as FromCustomerCode for the customer
    // sort, or its From limit would not be found.
    process().Names().bindConstant(s.fromName, Value(s.from));
    process().SetFilter(row_.filter);
    Access::Jobs->SetQuickScan(true);
}

int JobReport::RecordTest()
{
    if (!jobPasses(*JOB, Limits))
        return kSkip;
    // Set here, ahead of TakeRecord, so the detail line prints the mark of its own job.
    Completed = JOB->COMPLETE != 0 ? "Y" : "";
    return Level::Benign;
}

int JobReport::TakeRecord()
{
    // A derived report works out its own figures before calling this, as JobProfitReport does with
    // JobProfit, because the detail is printed here.
    ReportFrame::TakeRecord();
    report()->print("?DETAIL");
    return Level::Benign;
}

CodeListReport::CodeListReport(const CodeListRow &row) : ReportFrame(std::string(row.procedure), Library), row_(row)
{
}

int CodeListReport::OpenFiles()
{
    const FileId files[] = {row_.key.file, FileId::Central, FileId::SYSDATA};
    if (files_.open(files))
        return Level::Benign;
    files_.close();
    return Level::Notify;
}

void CodeListReport::CloseFiles() { files_.close(); }

void CodeListReport::SetTitles()
{
    ReportTitle = row_.title;
    ReportSubTitle.clear();
}

ReportDef CodeListReport::Layout() { return row_.layout(); }

// Binds just the names its row lists, since each code list reads a different file.
void CodeListReport::BindNames(Report &r) { bindFields(r, row_.names); }

void CodeListReport::SetUpProcess(Window &progress)
{
    step_.Init(StepFlag::NoCase);
    DictionaryAccess &file = *accessOf(row_.key.file);
    // No joins, and no range or filter is added afterwards, so the whole file is read in the order
    // of the row's key.
    process().Init(ViewDef{&file, {}}, relateOf(row_.key.file), progress.feq(kProgressPctText), &Thermometer,
                   &step_, row_.stepField);
    process().AddSortOrder(row_.key.index);
    file.SetQuickScan(true);
}

int CodeListReport::TakeRecord()
{
    ReportFrame::TakeRecord();
    report()->print("?DETAIL");
    return Level::Benign;
}

} // namespace tevo::tevojobs
