// Record layouts of jobs with their types and analysis codes, and the sales-
// tax files.
//
// Each struct is the packed record of one file: members in declared order,
// no alignment and no padding, so the byte offsets below are the stored
// record format and a copy or comparison of the whole struct is one of
// bytes. A record made by its default constructor is clear (blanks and
// zeros). Keys are static members naming the file and their position in
// its declaration; they take no room in the record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dictionary/buffers.h"
#include "dictionary/file_ids.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

#pragma pack(push, 1)

// Jobs: jobs with their budgets and actual figures.
struct JobsRecord {
    std::int32_t SYSID = 0;
    // String<6> takes exactly six bytes here (offsets 4 to 9), so neither a terminator nor a
    // length is stored. NOMTRAN and ARNomTrn hold their JOBNUMBER in the same width, so a change
    // of width has to be made in all three records.
    String<6> JOBNUMBER;
    String<30> DESCRIPTION;
    String<10> CUSTOMER;
    std::int32_t STARTDATE = 0;
    std::int32_t COMPLETIONDATE = 0;
    // This single byte pushes the later integers off four-byte boundaries: LASTINVOICE, LASTLABOR
    // and LASTMATERIAL start at 67, 71 and 75. Read and assign them through the record, since a
    // plain int32 pointer to one would assume an alignment it does not have.
    std::uint8_t COMPLETE = 0;
    String<5> SALESPERSON;
    String<3> JOBTYPE;
    std::int32_t LASTINVOICE = 0;
    std::int32_t LASTLABOR = 0;
    std::int32_t LASTMATERIAL = 0;
    // The first argument of DecimalField is the number of bytes it takes, as the offsets show: ten
    // fields of 9 bytes run from 79 to 169.
    DecimalField<9, 6> BUDGETEDINCOME;
    DecimalField<9, 6> BUDGETEDLABORUNITS;
    DecimalField<9, 6> BUDGETEDLABORCOST;
    DecimalField<9, 6> BUDGETEDMATERIALCOST;
    DecimalField<9, 6> BUDGETEDEXPENDITURE;
    DecimalField<9, 6> INCOME;
    // The actual figures do not follow the order of the budgets. Labor units come second among the
    // budgets but third here, so pairing the two groups by position would set labor units against
    // labor cost.
    DecimalField<9, 6> LABOR;
    DecimalField<9, 6> LABORUNITS;
    DecimalField<9, 6> MATERIALS;
    DecimalField<9, 6> EXPENDITURE;

    // Positions count from 0 without a gap, so a key inserted in the middle renumbers those after
    // it. The text prefix JOB is also the name of the buffer declared below.
    static constexpr KeyId DescriptionKey{FileId::Jobs, 0, "JOB:DescriptionKey"};
    // A key's name need not match a field: this record has no CODE member.
    static constexpr KeyId CodeKey{FileId::Jobs, 1, "JOB:CodeKey"};
    static constexpr KeyId CustomerKey{FileId::Jobs, 2, "JOB:CustomerKey"};
    static constexpr KeyId SalespersonKey{FileId::Jobs, 3, "JOB:SalespersonKey"};
    static constexpr KeyId TypeKey{FileId::Jobs, 4, "JOB:TypeKey"};
};
// The fields up to JOBTYPE take 67 bytes, the three integers 12 and the ten decimals 90, which
// gives 169. A size check alone would miss two swapped fields of equal width, hence the offset
// checks that follow.
static_assert(sizeof(JobsRecord) == 169);
static_assert(offsetof(JobsRecord, SYSID) == 0);
static_assert(offsetof(JobsRecord, JOBNUMBER) == 4);
static_assert(offsetof(JobsRecord, DESCRIPTION) == 10);
static_assert(offsetof(JobsRecord, CUSTOMER) == 40);
static_assert(offsetof(JobsRecord, STARTDATE) == 50);
static_assert(offsetof(JobsRecord, COMPLETIONDATE) == 54);
static_assert(offsetof(JobsRecord, COMPLETE) == 58);
static_assert(offsetof(JobsRecord, SALESPERSON) == 59);
static_assert(offsetof(JobsRecord, JOBTYPE) == 64);
static_assert(offsetof(JobsRecord, LASTINVOICE) == 67);
static_assert(offsetof(JobsRecord, LASTLABOR) == 71);
static_assert(offsetof(JobsRecord, LASTMATERIAL) == 75);
static_assert(offsetof(JobsRecord, BUDGETEDINCOME) == 79);
static_assert(offsetof(JobsRecord, BUDGETEDLABORUNITS) == 88);
static_assert(offsetof(JobsRecord, BUDGETEDLABORCOST) == 97);
static_assert(offsetof(JobsRecord, BUDGETEDMATERIALCOST) == 106);
static_assert(offsetof(JobsRecord, BUDGETEDEXPENDITURE) == 115);
static_assert(offsetof(JobsRecord, INCOME) == 124);
static_assert(offsetof(JobsRecord, LABOR) == 133);
static_assert(offsetof(JobsRecord, LABORUNITS) == 142);
static_assert(offsetof(JobsRecord, MATERIALS) == 151);
static_assert(offsetof(JobsRecord, EXPENDITURE) == 160);
inline constexpr ThreadBuffer<JobsRecord> JOB{};

// JobType: job types.
struct JobTypeRecord {
    String<3> CODE;
    String<30> DESCRIPTION;

    static constexpr KeyId DescriptionKey{FileId::JobType, 0, "JTP:DescriptionKey"};
    static constexpr KeyId CodeKey{FileId::JobType, 1, "JTP:CodeKey"};
};
static_assert(sizeof(JobTypeRecord) == 33);
static_assert(offsetof(JobTypeRecord, CODE) == 0);
static_assert(offsetof(JobTypeRecord, DESCRIPTION) == 3);
inline constexpr ThreadBuffer<JobTypeRecord> JTP{};

// JobAnal: job analysis codes (LABORORMATERIALS: "I", "L" or "M").
struct JobAnalRecord {
    // Three characters wide, like JOBANALYSIS in NOMTRAN and ARNomTrn.
    String<3> CODE;
    String<30> DESCRIPTION;
    String<1> LABORORMATERIALS;

    static constexpr KeyId DescriptionKey{FileId::JobAnal, 0, "JBA:DescriptionKey"};
    static constexpr KeyId TypeKey{FileId::JobAnal, 1, "JBA:TypeKey"};
    static constexpr KeyId CodeKey{FileId::JobAnal, 2, "JBA:CodeKey"};
};
static_assert(sizeof(JobAnalRecord) == 34);
static_assert(offsetof(JobAnalRecord, CODE) == 0);
static_assert(offsetof(JobAnalRecord, DESCRIPTION) == 3);
static_assert(offsetof(JobAnalRecord, LABORORMATERIALS) == 33);
inline constexpr ThreadBuffer<JobAnalRecord> JBA{};

// TaxRates: tax rate tables of ten bands; SYSID is auto-numbered.
struct TaxRatesRecord {
    // An integer code, of the same type as TAXCODE in TaxDetail and TaxTrans.
    std::int32_t CODE = 0;
    String<30> DESCRIPTION;
    // The bands are stored by column: index 0 to 9 picks one band, and the same index is used in
    // each of the seven arrays. For index 3, the limit is at 34 + 3 * 9 = 61, RATE1 at 124 + 3 * 5
    // = 139 and RATE2 at 174 + 15 = 189.
    DecimalField<9, 6> UPPERLIMIT[10];
    DecimalField<5, 6> RATE1[10];
    DecimalField<5, 6> RATE2[10];
    DecimalField<5, 6> RATE3[10];
    DecimalField<5, 6> RATE4[10];
    DecimalField<5, 6> RATE5[10];
    // A stored figure of its own; the record does not compute it from the five rates.
    DecimalField<5, 6> TOTALRATE[10];
    // The id closes this record instead of opening it, so code that expects an id in the first
    // four bytes would read CODE.
    std::int32_t SYSID = 0;

    static constexpr KeyId DescriptionKey{FileId::TaxRates, 0, "TAX:DescriptionKey"};
    static constexpr KeyId CodeKey{FileId::TaxRates, 1, "TAX:CodeKey"};
    static constexpr KeyId SysIdKey{FileId::TaxRates, 2, "TAX:SysIdKey"};
};
// The parts add up as 4 + 30 + 10 * 9 + 6 * 10 * 5 + 4 = 428. A change to the number of bands
// moves every array after UPPERLIMIT as well as SYSID.
static_assert(sizeof(TaxRatesRecord) == 428);
static_assert(offsetof(TaxRatesRecord, CODE) == 0);
static_assert(offsetof(TaxRatesRecord, DESCRIPTION) == 4);
static_assert(offsetof(TaxRatesRecord, UPPERLIMIT) == 34);
static_assert(offsetof(TaxRatesRecord, RATE1) == 124);
static_assert(offsetof(TaxRatesRecord, RATE2) == 174);
static_assert(offsetof(TaxRatesRecord, RATE3) == 224);
static_assert(offsetof(TaxRatesRecord, RATE4) == 274);
static_assert(offsetof(TaxRatesRecord, RATE5) == 324);
static_assert(offsetof(TaxRatesRecord, TOTALRATE) == 374);
static_assert(offsetof(TaxRatesRecord, SYSID) == 424);
inline constexpr ThreadBuffer<TaxRatesRecord> TAX{};

// TaxDetail: tax totals per year, period and tax code.
struct TaxDetailRecord {
    std::int32_t YEAR = 0;
    std::int32_t PERIOD = 0;
    std::int32_t TAXCODE = 0;
    DecimalField<9, 6> INPUTVALUE;
    DecimalField<9, 6> INPUTTAX;
    DecimalField<9, 6> OUTPUTVALUE;
    DecimalField<9, 6> OUTPUTTAX;

    static constexpr KeyId CodeKey{FileId::TaxDetail, 0, "TXD:CodeKey"};
};
// Three integers and four 9-byte decimals: 12 + 36 = 48.
static_assert(sizeof(TaxDetailRecord) == 48);
static_assert(offsetof(TaxDetailRecord, YEAR) == 0);
static_assert(offsetof(TaxDetailRecord, PERIOD) == 4);
static_assert(offsetof(TaxDetailRecord, TAXCODE) == 8);
static_assert(offsetof(TaxDetailRecord, INPUTVALUE) == 12);
static_assert(offsetof(TaxDetailRecord, INPUTTAX) == 21);
static_assert(offsetof(TaxDetailRecord, OUTPUTVALUE) == 30);
static_assert(offsetof(TaxDetailRecord, OUTPUTTAX) == 39);
inline constexpr ThreadBuffer<TaxDetailRecord> TXD{};

// TaxPeriod: tax periods.
struct TaxPeriodRecord {
    std::int32_t YEAR = 0;
    std::int32_t PERIOD = 0;
    std::int32_t STARTDATE = 0;
    std::int32_t ENDDATE = 0;

    static constexpr KeyId PeriodKey{FileId::TaxPeriod, 0, "TXP:PeriodKey"};
};
// Four integers alone would come to 16 bytes even without packing, unlike the records here that
// mix in odd-sized fields.
static_assert(sizeof(TaxPeriodRecord) == 16);
static_assert(offsetof(TaxPeriodRecord, YEAR) == 0);
static_assert(offsetof(TaxPeriodRecord, PERIOD) == 4);
static_assert(offsetof(TaxPeriodRecord, STARTDATE) == 8);
static_assert(offsetof(TaxPeriodRecord, ENDDATE) == 12);
inline constexpr ThreadBuffer<TaxPeriodRecord> TXP{};

// TaxTrans: one record per taxed document.
struct TaxTransRecord {
    std::int32_t TAXDATE = 0;
    std::int32_t TAXCODE = 0;
    std::int32_t INVOICENO = 0;
    DecimalField<9, 6> TAXABLEAMOUNT;
    DecimalField<9, 6> TAXAMOUNT;
    String<1> SOURCE;
    // A separate number from the record's own SYSID, which follows it. Both are plain integers, so
    // the compiler will not notice if they are exchanged.
    std::int32_t TRANSACTIONSYSID = 0;
    std::int32_t SYSID = 0;

    static constexpr KeyId DateKey{FileId::TaxTrans, 0, "TXN:DateKey"};
    static constexpr KeyId SysIdKey{FileId::TaxTrans, 1, "TXN:SysIdKey"};
};
// The sum is 12 + 9 + 9 + 1 + 4 + 4 = 39. The one-byte SOURCE puts both closing integers at odd
// offsets, 31 and 35.
static_assert(sizeof(TaxTransRecord) == 39);
static_assert(offsetof(TaxTransRecord, TAXDATE) == 0);
static_assert(offsetof(TaxTransRecord, TAXCODE) == 4);
static_assert(offsetof(TaxTransRecord, INVOICENO) == 8);
static_assert(offsetof(TaxTransRecord, TAXABLEAMOUNT) == 12);
static_assert(offsetof(TaxTransRecord, TAXAMOUNT) == 21);
static_assert(offsetof(TaxTransRecord, SOURCE) == 30);
static_assert(offsetof(TaxTransRecord, TRANSACTIONSYSID) == 31);
static_assert(offsetof(TaxTransRecord, SYSID) == 35);
inline constexpr ThreadBuffer<TaxTransRecord> TXN{};

#pragma pack(pop)

} // namespace tevo
