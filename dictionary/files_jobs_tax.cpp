// The declarations of jobs with their types and analysis codes, and the sales-
// tax files: each file's layout (labels "PRE:NAME", taken from the packed
// record member by member), its keys in declared order, its memos and its
// driver.
#include "dictionary/file_builder.h"
#include "dictionary/records_jobs_tax.h"
#include "runtime/values/reflect.h"

namespace tevo {

// Appends seven indexed files to the caller's vector: three for jobs and four for tax. Each block
// ties labels to the members of one record type, then builds keys from those same labels, so a
// label changed in the layout must change in the keys too. Key positions are checked against their
// KeyIds when the table is built. Just one of these files numbers its own records; the others
// expect the caller to fill the primary key before adding.
void addJobTaxFiles(std::vector<FileEntry> &files)
{
    {
        using R = JobsRecord;
        // The primary key is JOB:JOBNUMBER; JOB:SYSID is a plain field that no key covers, so
        // nothing here keeps it unique. CustomerKey is marked unique, but it ends in the job
        // number, so any two jobs that differ there differ in it as well: jobs 101 and 102 of one
        // customer are both accepted.
        files.push_back(makeFile(FileId::Jobs, JOB, layoutOf<R>("Jobs", "JOB", {
            field("JOB:SYSID", &R::SYSID),
            field("JOB:JOBNUMBER", &R::JOBNUMBER),
            field("JOB:DESCRIPTION", &R::DESCRIPTION),
            field("JOB:CUSTOMER", &R::CUSTOMER),
            field("JOB:STARTDATE", &R::STARTDATE),
            field("JOB:COMPLETIONDATE", &R::COMPLETIONDATE),
            field("JOB:COMPLETE", &R::COMPLETE),
            field("JOB:SALESPERSON", &R::SALESPERSON),
            field("JOB:JOBTYPE", &R::JOBTYPE),
            field("JOB:LASTINVOICE", &R::LASTINVOICE),
            field("JOB:LASTLABOR", &R::LASTLABOR),
            field("JOB:LASTMATERIAL", &R::LASTMATERIAL),
            field("JOB:BUDGETEDINCOME", &R::BUDGETEDINCOME),
            field("JOB:BUDGETEDLABORUNITS", &R::BUDGETEDLABORUNITS),
            field("JOB:BUDGETEDLABORCOST", &R::BUDGETEDLABORCOST),
            field("JOB:BUDGETEDMATERIALCOST", &R::BUDGETEDMATERIALCOST),
            field("JOB:BUDGETEDEXPENDITURE", &R::BUDGETEDEXPENDITURE),
            field("JOB:INCOME", &R::INCOME),
            field("JOB:LABOR", &R::LABOR),
            field("JOB:LABORUNITS", &R::LABORUNITS),
            field("JOB:MATERIALS", &R::MATERIALS),
            field("JOB:EXPENDITURE", &R::EXPENDITURE),
        }), {
            key(R::DescriptionKey, kDuplicates, {"JOB:DESCRIPTION"}),
            key(R::CodeKey, kPrimary, {"JOB:JOBNUMBER"}),
            key(R::CustomerKey, kUnique, {"JOB:CUSTOMER", "JOB:JOBNUMBER"}),
            key(R::SalespersonKey, kDuplicates, {"JOB:SALESPERSON", "JOB:CUSTOMER", "JOB:JOBNUMBER"}),
            key(R::TypeKey, kDuplicates, {"JOB:JOBTYPE", "JOB:CUSTOMER", "JOB:JOBNUMBER"}),
        }, {{"JOB:Comments", 2048}}));
    }

    {
        using R = JobTypeRecord;
        // Descriptions may repeat and serve for listing; the code alone identifies a job type, and
        // a second record with the same code is refused.
        files.push_back(makeFile(FileId::JobType, JTP, layoutOf<R>("JobType", "JTP", {
            field("JTP:CODE", &R::CODE),
            field("JTP:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::DescriptionKey, kDuplicates, {"JTP:DESCRIPTION"}),
            key(R::CodeKey, kPrimary, {"JTP:CODE"}),
        }));
    }

    {
        using R = JobAnalRecord;
        // TypeKey groups the codes by JBA:LABORORMATERIALS and sorts each group by description, so
        // a list for one kind can be read as a single range without filtering.
        files.push_back(makeFile(FileId::JobAnal, JBA, layoutOf<R>("JobAnal", "JBA", {
            field("JBA:CODE", &R::CODE),
            field("JBA:DESCRIPTION", &R::DESCRIPTION),
            field("JBA:LABORORMATERIALS", &R::LABORORMATERIALS),
        }), {
            key(R::DescriptionKey, kDuplicates, {"JBA:DESCRIPTION"}),
            key(R::TypeKey, kDuplicates, {"JBA:LABORORMATERIALS", "JBA:DESCRIPTION"}),
            key(R::CodeKey, kPrimary, {"JBA:CODE"}),
        }));
    }

    {
        using R = TaxRatesRecord;
        // TAX:SYSID is numbered by the file, while TAX:CODE is unique with letter case counted, so
        // "std" and "STD" are two codes. TAX:TOTALRATE is stored like the five rates and is not
        // derived by this declaration.
        files.push_back(makeFile(FileId::TaxRates, TAX, layoutOf<R>("TaxRates", "TAX", {
            field("TAX:CODE", &R::CODE),
            field("TAX:DESCRIPTION", &R::DESCRIPTION),
            field("TAX:UPPERLIMIT", &R::UPPERLIMIT),
            field("TAX:RATE1", &R::RATE1),
            field("TAX:RATE2", &R::RATE2),
            field("TAX:RATE3", &R::RATE3),
            field("TAX:RATE4", &R::RATE4),
            field("TAX:RATE5", &R::RATE5),
            field("TAX:TOTALRATE", &R::TOTALRATE),
            field("TAX:SYSID", &R::SYSID),
        }), {
            key(R::DescriptionKey, kDuplicates, {"TAX:DESCRIPTION"}),
            key(R::CodeKey, kUnique | kCaseSensitive, {"TAX:CODE"}),
            key(R::SysIdKey, kPrimary | kAutoNumber, {"TAX:SYSID"}),
        }));
    }

    {
        using R = TaxDetailRecord;
        // One record exists per year, period and tax code: 3 codes over 12 periods give at most 36
        // a year. The default name is cut to 8 characters, TAXDETAI.
        files.push_back(makeFile(FileId::TaxDetail, TXD, layoutOf<R>("TaxDetail", "TXD", {
            field("TXD:YEAR", &R::YEAR),
            field("TXD:PERIOD", &R::PERIOD),
            field("TXD:TAXCODE", &R::TAXCODE),
            field("TXD:INPUTVALUE", &R::INPUTVALUE),
            field("TXD:INPUTTAX", &R::INPUTTAX),
            field("TXD:OUTPUTVALUE", &R::OUTPUTVALUE),
            field("TXD:OUTPUTTAX", &R::OUTPUTTAX),
        }), {
            key(R::CodeKey, kPrimary, {"TXD:YEAR", "TXD:PERIOD", "TXD:TAXCODE"}),
        }));
    }

    {
        using R = TaxPeriodRecord;
        // The dates are not part of the key, so finding the period of a given date means reading
        // through the periods, and the key does not prevent overlapping ranges.
        files.push_back(makeFile(FileId::TaxPeriod, TXP, layoutOf<R>("TaxPeriod", "TXP", {
            field("TXP:YEAR", &R::YEAR),
            field("TXP:PERIOD", &R::PERIOD),
            field("TXP:STARTDATE", &R::STARTDATE),
            field("TXP:ENDDATE", &R::ENDDATE),
        }), {
            key(R::PeriodKey, kPrimary, {"TXP:YEAR", "TXP:PERIOD"}),
        }));
    }

    {
        using R = TaxTransRecord;
        // DateKey sorts by tax date first, so a date range is read in one pass with the codes
        // mixed from day to day. TXN:SYSID must be given by the caller.
        files.push_back(makeFile(FileId::TaxTrans, TXN, layoutOf<R>("TaxTrans", "TXN", {
            field("TXN:TAXDATE", &R::TAXDATE),
            field("TXN:TAXCODE", &R::TAXCODE),
            field("TXN:INVOICENO", &R::INVOICENO),
            field("TXN:TAXABLEAMOUNT", &R::TAXABLEAMOUNT),
            field("TXN:TAXAMOUNT", &R::TAXAMOUNT),
            field("TXN:SOURCE", &R::SOURCE),
            field("TXN:TRANSACTIONSYSID", &R::TRANSACTIONSYSID),
            field("TXN:SYSID", &R::SYSID),
        }), {
            key(R::DateKey, kDuplicates, {"TXN:TAXDATE", "TXN:TAXCODE", "TXN:INVOICENO"}),
            key(R::SysIdKey, kPrimary, {"TXN:SYSID"}),
        }));
    }
}

} // namespace tevo
