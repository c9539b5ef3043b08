// The data set the job reports are tested on, over the job windows'
// fixture (payables, receivables and job costing loaded, the headless
// driver on a manual clock, message boxes scripted): customers (one a
// vendor, one code in mixed case), two sales persons, three job types,
// analysis codes of the three kinds, and jobs spread over them, open and
// completed, one in small letters, one whose type and one whose customer
// are not on file. The letterhead and a one-pixel LOGO.GIF are in the data
// folder, the working directory while a test runs. Records go straight in:
// the reports only read. The limits start blank.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "jobcosting/job_limits.h"
#include "jobcosting/job_report_layouts.h"
#include "runtime/reports/page.h"
#include "tests/jobcosting/job_windows.h"
#include "tests/payables/support/report_fixture.h"

namespace tevo::testing {

struct ReportJob {
    const char *number, *description, *customer, *salesperson, *type;
    std::uint8_t complete;
    std::int32_t start, completion;
};

inline void clearJobLimits()
{
    using namespace tevojobs;
    for (auto *s : {&FromJob, &ToJob})
        s->clear();
    for (auto *s : {&tevojobs::FromCustomerCode, &tevojobs::ToCustomerCode})
        s->clear();
    for (auto *s : {&FromSalesperson, &ToSalesperson, &FromType, &ToType})
        s->clear();
    for (auto *s : {&FromCustomerName, &ToCustomerName, &FromSalespersonName, &ToSalespersonName, &FromTypeName,
                    &ToTypeName})
        s->clear();
    IncludeCompletedJobs = PrintNewPageBeforeEachJob = PrintJobComments = PrintJobTransactions = 0;
}

// The job numbers a job list printed, in order, over every page (the
// number is the detail line's first control).
inline std::vector<std::string> printedJobNumbers(const PageModel &m)
{
    std::vector<std::string> out;
    for (const Page &p : m.pages)
        for (const PageText *t : p.texts())
            if (t->feq == tevojobs::joblist::JobNumber)
                out.push_back(t->text);
    return out;
}

struct JobReportData : JobWindows {
    static constexpr std::int32_t kStart = 82000;   // 1 July 2025
    std::filesystem::path oldDir;

    static const std::vector<ReportJob> &standardJobs()
    {
        static const std::vector<ReportJob> jobs = {
            {"J001", "Kitchen refit", "ACME", "SP1", "BLD", 0, kStart, kStart + 30},
            {"J002", "Rewire office", "BETA", "SP2", "ELE", 1, kStart + 1, kStart + 10},
            {"J003", "Roof repair", "Cobalt", "SP1", "BLD", 0, kStart + 2, 0},
            {"j004", "Bathroom suite", "ACME", "SP2", "PLM", 0, kStart + 3, 0},
            {"J005", "Garden wall", "DELTA", "SP1", "XXX", 0, kStart + 4, 0},
            {"J006", "Shop front", "GONE", "SP2", "ELE", 0, kStart + 5, 0},
        };
        return jobs;
    }

    void SetUp() override
    {
        JobWindows::SetUp();
        oldDir = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        ReportData::writeLogo();
        clearJobLimits();
    }
    void TearDown() override
    {
        JobWindows::TearDown();
        std::filesystem::current_path(oldDir);
        clearJobLimits();
    }

    void standardSet()
    {
        CEN->USERNAME = "Harbour Books Ltd";
        store(FileId::Central, *CEN);
        store(FileId::SYSDATA, *SDT);
        customer("ACME", "Acme Builders", "C", 1);
        customer("BETA", "Beta Homes", "C", 2);
        customer("Cobalt", "Cobalt Estates", "C", 3);
        customer("DELTA", "Delta Garden Centre", "V", 4);
        salesperson("SP1", "Sam Seller");
        salesperson("SP2", "Sue Sales");
        jobType("BLD", "Building");
        jobType("ELE", "Electrical");
        jobType("PLM", "Plumbing");
        analysis("SAL", "Sales income", "I");
        analysis("FIT", "Fitting labour", "L");
        analysis("DES", "Design labour", "L");
        analysis("TIM", "Timber", "M");
        std::int32_t sysId = 1;
        for (const ReportJob &j : standardJobs())
            job(j, sysId++);
    }

    void customer(const char *code, const char *name, const char *kind, std::int32_t sysId)
    {
        CUSTOMERRecord c;
        c.CODE = code;
        c.NAME = name;
        c.CLASS = kind;
        c.SYSID = sysId;
        store(FileId::CUSTOMER, c);
    }
    void salesperson(const char *code, const char *name)
    {
        SlPersonRecord s;
        s.CODE = code;
        s.NAME = name;
        store(FileId::SlPerson, s);
    }
    void jobType(const char *code, const char *description)
    {
        JobTypeRecord t;
        t.CODE = code;
        t.DESCRIPTION = description;
        store(FileId::JobType, t);
    }
    void analysis(const char *code, const char *description, const char *kind)
    {
        JobAnalRecord a;
        a.CODE = code;
        a.DESCRIPTION = description;
        a.LABORORMATERIALS = kind;
        store(FileId::JobAnal, a);
    }
    void job(const ReportJob &j, std::int32_t sysId)
    {
        JobsRecord r;
        r.SYSID = sysId;
        r.JOBNUMBER = j.number;
        r.DESCRIPTION = j.description;
        r.CUSTOMER = j.customer;
        r.SALESPERSON = j.salesperson;
        r.JOBTYPE = j.type;
        r.COMPLETE = j.complete;
        r.STARTDATE = j.start;
        r.COMPLETIONDATE = j.completion;
        store(FileId::Jobs, r);
    }
};

} // namespace tevo::testing
