// SelectJob, SelectJobAnalysis and UpdateJobAnal: the pick lists of jobs and
// of job analysis codes the purchase forms charge a purchase with, and the
// form of one analysis code.
#include "payables/job_lookups.h"

#include "dictionary/dictionary.h"
#include "dictionary/exported_procedures.h"
#include "dictionary/record_form.h"
#include "dictionary/record_list.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/dialogs/message.h"

namespace tevo::tevopays {

namespace {

namespace Req = tevo::Request;

// Job costing's form, which this library does not link.
void updateCustomerJob() { callExported("UpdateCustomerJob"); }

constexpr std::string_view kJobFields[] = {"JOB:JOBNUMBER",   "JOB:DESCRIPTION", "JOB:STARTDATE", "JOB:COMPLETIONDATE",
                                           "JOB:JOBTYPE",     "JOB:CUSTOMER",    "JOB:SALESPERSON"};
const RecordListSpec kJobs{.procedure = "SelectJob",
                           .module = kSelectJobModule,
                           .file = FileId::Jobs,
                           .key = JobsRecord::CodeKey,
                           .locatorField = "JOB:JOBNUMBER",
                           .fields = kJobFields,
                           .form = updateCustomerJob,
                           .locatorEntry = "?JOB:JOBNUMBER"};

constexpr std::string_view kAnalysisFields[] = {"JBA:CODE", "JBA:DESCRIPTION", "JBA:LABORORMATERIALS"};
const RecordListSpec kAnalysisCodes{.procedure = "SelectJobAnalysis",
                                    .module = kSelectJobAnalysisModule,
                                    .file = FileId::JobAnal,
                                    .key = JobAnalRecord::TypeKey,
                                    .locatorField = "JBA:DESCRIPTION",
                                    .fields = kAnalysisFields,
                                    .form = UpdateJobAnal,
                                    .range = "JBA:LABORORMATERIALS",
                                    .rangeLimit = Value(std::string(RequiredIncome))};

// The job list is titled with the party the caller has in CUSTOMER, which
// it opens for that.
class SelectJobWindow : public RecordList {
public:
    SelectJobWindow() : RecordList(kJobs, payablesModule()) {}

    int Init() override
    {
        if (int r = RecordList::Init(); r != Level::Benign)
            return r;
        if (Relate::CUSTOMER->Open() != Level::Benign)   // reported by the manager
            return Level::Notify;
        customerOpened_ = true;
        w.setProp(0, Prop::Text, "Jobs for " + CUS->NAME.str());
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = RecordList::Kill();
        if (customerOpened_)
            Relate::CUSTOMER->Close();
        customerOpened_ = false;
        return r;
    }

private:
    bool customerOpened_ = false;
};

constexpr FormCaptions kAnalysisCaptions{"Adding a Job Analysis Code", "Changing Job Analysis Code Information"};

class UpdateJobAnalWindow : public RecordForm {
public:
    UpdateJobAnalWindow()
        : RecordForm("UpdateJobAnal", payablesModule(), kUpdateJobAnalModule, FileId::JobAnal, kAnalysisCaptions,
                     {"?JBA:CODE"})
    {
    }

    // A code is stored only with its type.
    int TakeCompleted() override
    {
        const std::string type = JBA->LABORORMATERIALS.str();
        if (type != "M" && type != "L") {
            MESSAGE("Please select a type");
            w.select(control("?JBA:LABORORMATERIALS"));
            return Level::Benign;
        }
        return RecordForm::TakeCompleted();
    }
};

} // namespace

void SelectJob() { runWindow<SelectJobWindow>(); }
void SelectJobAnalysis() { runRecordList(kAnalysisCodes, payablesModule()); }
void UpdateJobAnal() { runWindow<UpdateJobAnalWindow>(); }

} // namespace tevo::tevopays
