// JobRange and JobCardRange: the limits' rows as one table, each row's
// lookups and its check at opening.
#include "jobcosting/job_range.h"

#include "dictionary/dictionary.h"
#include "dictionary/lookup.h"
#include "jobcosting/job_limits.h"
#include "jobcosting/job_report_layouts.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"
#include "outside/tevorecv/pick_lists.h"
#include "outside/tevorecv/setup_lists.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevojobs {

namespace {

// One row of the window: the limits of one file, their entries' and
// lookup buttons' labels, and how they are looked up.
struct LimitRow {
    FileId file;
    // The index checkLimit fetches by; it must be the key made of the fileCode field, the only
    // field set before the fetch.
    int codeKey;
    ProcedureCall pickList;
    std::string_view fileCode, fileName;   // fileName "" for the job: its number is shown
    // The code and name are the names BindVariables binds, and the button is the label TakeCommon
    // compares with the accepted control.
    struct Side {
        std::string_view code, name, button;
    } from, to;
};

// A new limit needs a row here, its variables bound in BindVariables and its file in kFiles. The
// buttons are not numbered in row order, so each must be matched to its window entry by label.
const LimitRow kRows[] = {
    {FileId::Jobs, JobsRecord::CodeKey.index, BrowseJobs, "JOB:JOBNUMBER", "",
     {"FromJob", "", "?LOOKUP:5"}, {"ToJob", "", "?LOOKUP:6"}},
    {FileId::CUSTOMER, CUSTOMERRecord::CodeKey.index, tevorecv::SelectCustomer, "CUS:CODE", "CUS:NAME",
     {"FromCustomerCode", "FromCustomerName", "?LOOKUP"}, {"ToCustomerCode", "ToCustomerName", "?LOOKUP:2"}},
    {FileId::SlPerson, SlPersonRecord::CodeKey.index, tevorecv::BrowseSalesPerson, "SLP:CODE", "SLP:NAME",
     {"FromSalesperson", "FromSalespersonName", "?LOOKUP:3"},
     {"ToSalesperson", "ToSalespersonName", "?LOOKUP:4"}},
    {FileId::JobType, JobTypeRecord::CodeKey.index, BrowseJobType, "JTP:CODE", "JTP:DESCRIPTION",
     {"FromType", "FromTypeName", "?LOOKUP:7"}, {"ToType", "ToTypeName", "?LOOKUP:8"}},
};

// SYSDATA is opened along with the files of the four rows, though no row looks anything up in it.
constexpr FileId kFiles[] = {FileId::SYSDATA, FileId::Jobs, FileId::CUSTOMER, FileId::SlPerson, FileId::JobType};

// A limit whose record is gone: a job limit goes, any other keeps its code
// and shows no name.
void checkLimit(Window &w, const LimitRow &row, const LimitRow::Side &side)
{
    FieldRef code = w.resolve(side.code);
    // A blank limit does not limit, so there is no record to look for.
    if (CLIP(code.text()).empty())
        return;
    DictionaryAccess &file = *accessOf(row.file);
    FieldRef key = dictionaryField(row.fileCode);
    // The fetch takes its key from the file's own buffer, so the code goes there first.
    key.set(Value(code.text()));
    if (file.TryFetch(row.codeKey) == Level::Benign) {
        // A job has no name to show, so its limit is rewritten from the record: a number kept in
        // other letter case takes the stored spelling. The other rows refresh the name beside the
        // code, which may have changed since the last report.
        if (row.fileName.empty())
            code.set(Value(key.text()));
        else
            w.resolve(side.name).set(Value(dictionaryField(row.fileName).text()));
        return;
    }
    // Empties the buffer of the code that was just tried and not found.
    file.ClearBuffer();
    if (row.fileName.empty())
        code.set(Value(std::string()));
    else
        w.resolve(side.name).set(Value(std::string()));
}

} // namespace

JobRangeWindow::JobRangeWindow(Kind kind)
    : RangeWindow(kind == Kind::Jobs ? "JobRange" : "JobCardRange", Library,
                  kind == Kind::Jobs ? kJobRangeModule : kJobCardRangeModule, kRangeWindowLabel),
      kind_(kind)
{
}

// All the files or none: if one fails to open, those already open are closed again before Notify
// is returned.
int JobRangeWindow::OpenFiles()
{
    if (files_.open(kFiles))
        return Level::Benign;
    files_.close();
    return Level::Notify;
}

void JobRangeWindow::CloseFiles() { files_.close(); }

void JobRangeWindow::BindVariables(Window &w)
{
    // The window edits the process-wide variables themselves, so what is typed is still there when
    // the next range window opens.
    w.bindVariable("FromJob", FromJob);
    w.bindVariable("ToJob", ToJob);
    w.bindVariable("FromCustomerCode", FromCustomerCode);
    w.bindVariable("ToCustomerCode", ToCustomerCode);
    w.bindVariable("FromSalesperson", FromSalesperson);
    w.bindVariable("ToSalesperson", ToSalesperson);
    w.bindVariable("FromType", FromType);
    w.bindVariable("ToType", ToType);
    w.bindVariable("FromCustomerName", FromCustomerName);
    w.bindVariable("ToCustomerName", ToCustomerName);
    w.bindVariable("FromSalespersonName", FromSalespersonName);
    w.bindVariable("ToSalespersonName", ToSalespersonName);
    w.bindVariable("FromTypeName", FromTypeName);
    w.bindVariable("ToTypeName", ToTypeName);
    w.bindVariable("IncludeCompletedJobs", IncludeCompletedJobs);
    // Only the job card's window binds these three; the job range leaves their values as they
    // stand.
    if (kind_ == Kind::JobCard) {
        w.bindVariable("PrintNewPageBeforeEachJob", PrintNewPageBeforeEachJob);
        w.bindVariable("PrintJobComments", PrintJobComments);
        w.bindVariable("PrintJobTransactions", PrintJobTransactions);
    }
}

// The limits outlive the window, so a record may have been deleted or renamed since they were
// entered. This needs the variables bound, as checkLimit finds them by name through the window.
void JobRangeWindow::Prepared()
{
    for (const LimitRow &row : kRows)
        for (const LimitRow::Side *side : {&row.from, &row.to})
            checkLimit(window_, row, *side);
}

bool JobRangeWindow::TakeCommon(int control)
{
    for (const LimitRow &row : kRows)
        for (const LimitRow::Side *side : {&row.from, &row.to})
            if (control == window_.feq(side->button)) {
                // Jobs seed the pick list by code because they have no name field; the other three
                // rows seed it by name. A cancelled list clears the limit, which then no longer
                // limits.
                lookUp(*this, Lookup{.field = side->code, .shown = side->name, .fileCode = row.fileCode,
                                     .fileName = row.fileName, .pickList = row.pickList,
                                     .seed = row.fileName.empty() ? LookupSeed::Code : LookupSeed::Name,
                                     .onCancel = LookupCancel::Clear});
                // True tells the caller that the control was one of the lookup buttons and has
                // been dealt with; any other control falls through to false.
                return true;
            }
    return false;
}

// Returns nothing: the answers stay in the shared limits, from which JobLimits::current() takes a
// report's copy.
void JobRange()
{
    JobRangeWindow w(JobRangeWindow::Kind::Jobs);
    w.Run();
}

void JobCardRange()
{
    JobRangeWindow w(JobRangeWindow::Kind::JobCard);
    w.Run();
}

} // namespace tevo::tevojobs
