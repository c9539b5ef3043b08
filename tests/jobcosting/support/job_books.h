// The job books the job-costing tests start from: customers (one of them a
// vendor), sales persons, job types, analysis codes of the three kinds,
// jobs spread over them with budgets and actuals, open and completed (one
// whose type names no type, one at a loss, one with no budget), and the
// ledger lines of two jobs on both sides and of all three kinds.
//
// storeJobBooks() writes them through the calling thread's managers (a
// fixture over a fresh data set calls it from SetUp); the tables are the
// data as stored, so a test reads its expectations from them.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"

namespace tevo::testing::jobbooks {

struct Party {
    const char *code, *name, *kind;   // kind: "C" customer, "V" vendor
};
inline constexpr Party kParties[] = {
    {"ACME", "Acme Builders", "C"},
    {"BIRCH", "Birch Homes", "C"},
    {"TIMBER", "Timber Supplies", "V"},   // a vendor that has a job of its own
};

struct Coded {
    const char *code, *name;
};
inline constexpr Coded kSalesPersons[] = {{"SAM", "Sam Reed"}, {"ANN", "Ann Lowe"}};
inline constexpr Coded kJobTypes[] = {{"RES", "Residential"}, {"COM", "Commercial"}, {"REP", "Repairs"}};

struct Analysis {
    const char *code, *description, *kind;   // "I", "L" or "M"
};
inline constexpr Analysis kAnalysis[] = {
    {"INC", "Contract income", "I"},
    {"LAB", "Site labour", "L"},
    {"MAT", "Timber", "M"},
    {"FIX", "Fixings", "M"},
};

struct Job {
    std::int32_t sysId;
    const char *number, *description, *customer, *salesPerson, *type;
    std::uint8_t complete;
    // budgeted income, labor units, labor cost, material cost, expenditure
    const char *budget[5];
    // actual income, labor, labor units, materials, expenditure
    const char *actual[5];
    const char *comments;
};
inline constexpr Job kJobs[] = {
    {1, "K100", "Kitchen refit", "ACME", "SAM", "RES", 0,
     {"10000", "100", "3000", "4000", "7000"}, {"6000", "2500", "80", "3500", "6000"}, "Client supplies the tiles"},
    {2, "O200", "Office fit-out", "BIRCH", "ANN", "COM", 1,
     {"20000", "200", "6000", "9000", "15000"}, {"21000", "6500", "210", "8000", "14500"}, ""},
    {3, "P300", "Porch", "TIMBER", "SAM", "REP", 0,
     {"0", "0", "0", "0", "0"}, {"800", "150", "5", "250", "400"}, ""},
    {4, "S400", "Garden shed", "ACME", "ANN", "XYZ", 1,   // XYZ names no job type
     {"1500", "10", "400", "600", "1000"}, {"1200", "700", "14", "900", "1600"}, ""},
    {5, "A050", "Survey", "BIRCH", "SAM", "RES", 0,
     {"500", "4", "200", "0", "200"}, {"0", "0", "0", "0", "0"}, ""},
};

struct Line {
    std::int32_t sysId;
    const char *job, *kind, *analysis;   // kind: the job transaction type
    std::int32_t day;                    // of March 2024
    std::int32_t invoice;
    const char *description, *amount, *side, *party;
    std::int32_t account;
};
// Two jobs' lines: income credited and one debited back, labor and
// materials debited and one credited back.
inline constexpr Line kLines[] = {
    {101, "K100", "I", "INC", 4, 5001, "Stage payment", "4000", "C", "ACME", 4000},
    {102, "K100", "I", "INC", 18, 5002, "Final payment", "2250", "C", "ACME", 4000},
    {103, "K100", "I", "INC", 20, 5003, "Discount given", "250", "D", "ACME", 4000},
    {104, "K100", "L", "LAB", 6, 7001, "Fitters", "2500", "D", "TIMBER", 5100},
    {105, "K100", "M", "MAT", 5, 7002, "Carcasses", "3000", "D", "TIMBER", 5200},
    {106, "K100", "M", "FIX", 7, 7003, "Hinges", "600", "D", "TIMBER", 5200},
    {107, "K100", "M", "MAT", 9, 7004, "Returned board", "100", "C", "TIMBER", 5200},
    {201, "O200", "I", "INC", 11, 5010, "Invoice", "21000", "C", "BIRCH", 4000},
    {202, "O200", "L", "LAB", 12, 7010, "Electricians", "6700", "D", "TIMBER", 5100},
    {203, "O200", "L", "LAB", 13, 7011, "Overcharge refunded", "200", "C", "TIMBER", 5100},
    {204, "O200", "M", "MAT", 14, 7012, "Partitions", "8000", "D", "TIMBER", 5200},
};

inline Decimal amount(const char *text) { return *Decimal::parse(text); }

inline JobsRecord jobRecord(const Job &j)
{
    JobsRecord r;
    r.SYSID = j.sysId;
    r.JOBNUMBER = j.number;
    r.DESCRIPTION = j.description;
    r.CUSTOMER = j.customer;
    r.SALESPERSON = j.salesPerson;
    r.JOBTYPE = j.type;
    r.COMPLETE = j.complete;
    r.STARTDATE = DATE(3, 1, 2024);
    r.COMPLETIONDATE = j.complete ? DATE(3, 28, 2024) : 0;
    r.BUDGETEDINCOME = amount(j.budget[0]);
    r.BUDGETEDLABORUNITS = amount(j.budget[1]);
    r.BUDGETEDLABORCOST = amount(j.budget[2]);
    r.BUDGETEDMATERIALCOST = amount(j.budget[3]);
    r.BUDGETEDEXPENDITURE = amount(j.budget[4]);
    r.INCOME = amount(j.actual[0]);
    r.LABOR = amount(j.actual[1]);
    r.LABORUNITS = amount(j.actual[2]);
    r.MATERIALS = amount(j.actual[3]);
    r.EXPENDITURE = amount(j.actual[4]);
    return r;
}

// Inserts the thread's buffer of `file`, set by `fill`; false when it was
// refused (the manager has said why).
template <class Fill>
bool insert(FileId file, Fill fill)
{
    OpenedFile f(file);
    if (!f.ok())
        return false;
    f->ClearBuffer();
    for (std::size_t m = 0; m < dictionaryFile(file).decl.memos.size(); ++m)
        f->Memo(int(m)).clear();
    fill();
    return f->Insert() == Level::Benign;
}

// Stores the books through the calling thread's managers; false at the
// first record refused.
inline bool storeJobBooks()
{
    bool ok = true;
    for (const Party &p : kParties)
        ok = ok && insert(FileId::CUSTOMER, [&] {
                 CUS->CODE = p.code;
                 CUS->NAME = p.name;
                 CUS->CLASS = p.kind;
             });
    for (const Coded &s : kSalesPersons)
        ok = ok && insert(FileId::SlPerson, [&] {
                 SLP->CODE = s.code;
                 SLP->NAME = s.name;
             });
    for (const Coded &t : kJobTypes)
        ok = ok && insert(FileId::JobType, [&] {
                 JTP->CODE = t.code;
                 JTP->DESCRIPTION = t.name;
             });
    for (const Analysis &a : kAnalysis)
        ok = ok && insert(FileId::JobAnal, [&] {
                 JBA->CODE = a.code;
                 JBA->DESCRIPTION = a.description;
                 JBA->LABORORMATERIALS = a.kind;
             });
    for (const Job &j : kJobs)
        ok = ok && insert(FileId::Jobs, [&] {
                 *JOB = jobRecord(j);
                 Access::Jobs->Memo(0) = j.comments;
             });
    for (const Line &l : kLines)
        ok = ok && insert(FileId::NOMTRAN, [&] {
                 NTN->SYSID = l.sysId;
                 NTN->JOBNUMBER = l.job;
                 NTN->JOBTRANSACTIONTYPE = l.kind;
                 NTN->JOBANALYSIS = l.analysis;
                 NTN->TRANSACTIONDATE = DATE(3, l.day, 2024);
                 NTN->POSTDATE = DATE(3, 31, 2024);
                 NTN->INVOICENUMBER = l.invoice;
                 NTN->DESCRIPTION = l.description;
                 NTN->AMOUNT = amount(l.amount);
                 NTN->DRCR = l.side;
                 NTN->CUSTOMERVENDOR = l.party;
                 NTN->ACCOUNTNUMBER = l.account;
                 NTN->TRANSACTIONTYPE = "PI";
             });
    return ok;
}

} // namespace tevo::testing::jobbooks
