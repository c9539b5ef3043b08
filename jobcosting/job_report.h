// The frame of the job reports: the shared report frame under tevojobs'
// module, over Jobs read in one key's order and joined (outer) to the
// record of its customer, salesperson or type, with the job limits of the
// run. A report is one row of its table: procedure, title, key and sort
// field, filter, join, range window and layout.
//
// Invariants:
//   - the run's limits are copied when the range window answers Continue
//     (TakeLimits) and only that copy is read: the filter's From limit is a
//     constant bound by name (SQL decides it, nothing pasted into the
//     expression text), the sort field is read between its From and To
//     limits on the key (a keyset seek from the From value, ending at the
//     first job above the To value), and every job is offered to jobPasses;
//   - `Completed` is "Y" for a completed job passed, blank otherwise;
//   - nothing is written.
//
// Beside it, the frame of the analysis-code and job-type lists: every
// record of one file in one key's order, without range window or limits.
#pragma once

#include <span>
#include <string_view>

#include "dictionary/file_ids.h"
#include "dictionary/report_frame.h"
#include "dictionary/window_files.h"
#include "dictionary/window_procedure.h"
#include "jobcosting/job_limits.h"

namespace tevo::tevojobs {

// The key field a job report reads in order, with its limits.
enum class JobSort { Number, Customer, Salesperson, Type };
// The record each job is joined to for its name.
enum class JobJoin { Customer, Salesperson, Type };

struct JobReportRow {
    std::string_view procedure;
    std::string_view title;
    KeyId key;
    JobSort sort;
    std::string_view filter;
    JobJoin join;
    ProcedureCall rangeWindow;
    ReportDef (*layout)();
};

// The sort field ("JOB:CUSTOMER"), the name the filters give its From limit
// ("FromCustomerCode") and the run's From and To values of it.
struct SortLimits {
    std::string_view field, fromName;
    std::string from, to;
};
SortLimits sortLimits(JobSort sort, const JobLimits &limits);

class JobReport : public ReportFrame {
public:
    explicit JobReport(const JobReportRow &row);

    int TakeRecord() override;

    // The run's limits, taken when the range window answered Continue.
    JobLimits Limits;
    String<1> Completed;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    int AskRange() override;
    void TakeLimits() override;
    int PrepareRun() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;
    int RecordTest() override;
    // Files a report opens besides Jobs, its join, Central and SYSDATA.
    virtual std::span<const FileId> MoreFiles() const { return {}; }

    const JobReportRow &row() const { return row_; }

private:
    const JobReportRow &row_;
    StepStringClass step_;
    WindowFiles files_;
};

// The frame of the analysis-code and job-type lists: every record of one
// file in one key's order, no range window, no limits.
struct CodeListRow {
    std::string_view procedure;
    std::string_view title;
    KeyId key;
    std::string_view stepField;
    std::span<const std::string_view> names;   // the fields the layout binds
    ReportDef (*layout)();
};

class CodeListReport : public ReportFrame {
public:
    explicit CodeListReport(const CodeListRow &row);

    int TakeRecord() override;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    const CodeListRow &row_;
    StepStringClass step_;
    WindowFiles files_;
};

} // namespace tevo::tevojobs
