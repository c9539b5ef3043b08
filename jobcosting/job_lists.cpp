// BrowseJobs, BrowseJobType, BrowseJobAnalysis, SelectCustomerJob and
// SelectTypes: job costing's lists, each a row of data over RecordList.
//
// Invariants (besides RecordList's):
//   - opening a list writes nothing: an empty Jobs or JobType file shows an
//     empty list (a blank job would take the figures of every document
//     posted without a job);
//   - the jobs list's Completed is "Y" for a completed job and blank
//     otherwise, bound under that name;
//   - a customer's job list holds its customer in RequiredCustomer (bound
//     under that name), ranges its rows on it and gives it to a new job.
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/pick_list.h"
#include "dictionary/record_list.h"
#include "jobcosting/job_modules.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"

namespace tevo::tevojobs {

namespace {

// Describes job costing's lists as tables and runs them. Each specification ties a file and its
// opening key to the columns, the update form and the orders the user can choose, and RecordList
// or the pick list does the work from there. Two small classes add what a table cannot hold: the
// text of the completed column and the customer a list is limited to. The procedures at the end
// only pair a specification with the window that runs it.
constexpr std::string_view kJobColumns[] = {"JOB:JOBNUMBER",      "JOB:DESCRIPTION", "JOB:CUSTOMER",
                                            "JOB:STARTDATE",      "JOB:COMPLETIONDATE", "Completed",
                                            "JOB:SALESPERSON",    "JOB:JOBTYPE"};
// A value that is not a field of the record. The name must be the same here, in kJobColumns and in
// JobsList, which fills it.
constexpr RowValue kJobValues[] = {{"Completed", FieldType::String, 1}};
// Each order pairs a key with the field its locator searches and the entry the user types into.
// The first one repeats the key and locator field that kJobs names.
constexpr ListOrder kJobOrders[] = {
    {JobsRecord::CodeKey, LocatorKind::Entry, "JOB:JOBNUMBER", "?JOB:JOBNUMBER"},
    {JobsRecord::CustomerKey, LocatorKind::Entry, "JOB:CUSTOMER", "?JOB:CUSTOMER"},
    {JobsRecord::SalespersonKey, LocatorKind::Entry, "JOB:SALESPERSON", "?JOB:SALESPERSON"},
    {JobsRecord::TypeKey, LocatorKind::Entry, "JOB:JOBTYPE", "?JOB:JOBTYPE"},
};
const RecordListSpec kJobs{.procedure = "BrowseJobs",
                           .module = kBrowseJobsModule,
                           .file = FileId::Jobs,
                           .key = JobsRecord::CodeKey,
                           .locatorField = "JOB:JOBNUMBER",
                           .fields = kJobColumns,
                           .form = UpdateJobs,
                           .openRelated = true,
                           .orders = kJobOrders,
                           .rowValues = kJobValues};

constexpr std::string_view kTypeColumns[] = {"JTP:CODE", "JTP:DESCRIPTION"};
// Description comes first here, in step with the key and locator field of kJobTypes.
constexpr ListOrder kTypeOrders[] = {
    {JobTypeRecord::DescriptionKey, LocatorKind::Entry, "JTP:DESCRIPTION", "?JTP:DESCRIPTION"},
    {JobTypeRecord::CodeKey, LocatorKind::Entry, "JTP:CODE", "?JTP:CODE"},
};
// With no row values to fill, this list needs no class of its own and goes through runRecordList.
const RecordListSpec kJobTypes{.procedure = "BrowseJobType",
                               .module = kBrowseJobTypeModule,
                               .file = FileId::JobType,
                               .key = JobTypeRecord::DescriptionKey,
                               .locatorField = "JTP:DESCRIPTION",
                               .fields = kTypeColumns,
                               .form = UpdateJobType,
                               .orders = kTypeOrders};

constexpr std::string_view kAnalysisColumns[] = {"JBA:CODE", "JBA:DESCRIPTION", "JBA:LABORORMATERIALS"};
// The kind is located through an option control and not a typed entry, unlike the code.
constexpr ListOrder kAnalysisOrders[] = {
    {JobAnalRecord::CodeKey, LocatorKind::Entry, "JBA:CODE", "?JBA:CODE"},
    {JobAnalRecord::TypeKey, LocatorKind::Option, "JBA:LABORORMATERIALS", "?JBA:LABORORMATERIALS"},
};
const RecordListSpec kAnalysis{.procedure = "BrowseJobAnalysis",
                               .module = kBrowseJobAnalysisModule,
                               .file = FileId::JobAnal,
                               .key = JobAnalRecord::CodeKey,
                               .locatorField = "JBA:CODE",
                               .fields = kAnalysisColumns,
                               .form = UpdateJobAnal,
                               .openRelated = true,
                               .orders = kAnalysisOrders};

// There is no customer column, as the range gives every row the same customer. Completion is shown
// from the record's own field, so this list has no Completed value to fill.
constexpr std::string_view kCustomerJobColumns[] = {"JOB:JOBNUMBER",      "JOB:DESCRIPTION", "JOB:STARTDATE",
                                                    "JOB:COMPLETIONDATE", "JOB:JOBTYPE",     "JOB:COMPLETE",
                                                    "JOB:SALESPERSON"};
// Not among the columns: CustomerJobList fills it once for the whole window, not row by row.
constexpr RowValue kCustomerJobValues[] = {{"RequiredCustomer", FieldType::String, 10}};
// The key is the customer's but the locator searches the job number, because within the range the
// customer no longer tells rows apart.
constexpr ListOrder kCustomerJobOrders[] = {
    {JobsRecord::CustomerKey, LocatorKind::Entry, "JOB:JOBNUMBER", "?JOB:JOBNUMBER"},
};

// These are the codes of the Types file (TYP), not the job types of the JobType file (JTP) listed
// above.
constexpr PickColumn kCustomerTypeColumns[] = {{"TYP:CODE", "Code", 24, "s5"},
                                               {"TYP:DESCRIPTION", "Description", 80, "s30"}};
// A pick list takes its caption, tab and column headings from this table; it names no window
// module and no update form.
const PickListSpec kCustomerTypes{.procedure = "SelectTypes",
                                  .caption = "Select Type",
                                  .file = FileId::Types,
                                  .key = TypesRecord::CodeKey,
                                  .locatorField = "TYP:CODE",
                                  .columns = kCustomerTypeColumns,
                                  .help = "~BrowseTypes",
                                  .tab = "By Code"};

class JobsList : public RecordList {
public:
    JobsList() : RecordList(kJobs, Library) {}

    // Reads the job from the thread's Jobs buffer, so the row's record must be there when this is
    // called.
    void SetQueueRecord() override
    {
        // Looked up for the first row and kept, so later rows skip the search by name.
        if (!completed_.valid())
            completed_ = rowValue("Completed");
        // The blank is written too; otherwise a row after a completed job could keep its "Y".
        completed_.setText(JOB->COMPLETE != 0 ? "Y" : "");
    }

private:
    FieldRef completed_;
};

class CustomerJobList : public RecordList {
public:
    // The customer is copied into a string because the argument is only a view of the caller's
    // text.
    explicit CustomerJobList(const RecordListSpec &spec, std::string_view customer)
        : RecordList(spec, Library), customer_(customer)
    {
    }

    int Init() override
    {
        // Set before the base class's Init, so that the customer is already in place while the
        // list opens.
        rowValue("RequiredCustomer").setText(customer_);
        return RecordList::Init();
    }

private:
    std::string customer_;
};

} // namespace

void BrowseJobs() { runWindow<JobsList>(); }
void BrowseJobType() { runRecordList(kJobTypes, Library); }
void BrowseJobAnalysis() { runRecordList(kAnalysis, Library); }
void SelectTypes() { runPickList(kCustomerTypes, Library); }

// The specification is built on each call, unlike the constant ones above, because its range limit
// is the caller's customer.
void SelectCustomerJob(std::string_view customer)
{
    const RecordListSpec spec{.procedure = "SelectCustomerJob",
                              .module = kSelectCustomerJobModule,
                              .file = FileId::Jobs,
                              .key = JobsRecord::CustomerKey,
                              .locatorField = "JOB:JOBNUMBER",
                              .fields = kCustomerJobColumns,
                              .form = UpdateCustomerJob,
                              .openRelated = true,
                              .range = "JOB:CUSTOMER",
                              .rangeLimit = Value(std::string(customer)),
                              .orders = kCustomerJobOrders,
                              .rowValues = kCustomerJobValues};
    // The customer goes in twice: the specification's limit chooses the rows, and the
    // constructor's argument fills RequiredCustomer. Both must be the same code, or a new job
    // would be given a customer other than the one listed.
    runWindow<CustomerJobList>(spec, customer);
}

} // namespace tevo::tevojobs
