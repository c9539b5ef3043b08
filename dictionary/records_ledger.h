// Record layouts of the general ledger as the payables side sees it: accounts,
// ledger lines, interface records, posting runs, code lists, departments, bank
// accounts and the chart-of-accounts import.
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
#include "dictionary/change_stamp.h"
#include "dictionary/file_ids.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

#pragma pack(push, 1)

// NOMCOA: the chart of accounts with its period figures; an account is its
// number with its department.
struct NOMCOARecord {
    std::int32_t SYSID = 0;
    // GROUPCODE and GROUPSUBCODE have the widths of GLGROUP and GLSUBGROUP in GLAnal, six and
    // three characters, so a pair can be compared field by field with no cutting or filling.
    String<6> GROUPCODE;
    String<3> GROUPSUBCODE;
    // The number alone does not identify an account; DEPARTMENT is needed with it. Accounts 4000
    // in two departments are two records, so a search that stops at the number may land on the
    // wrong one.
    std::int32_t ACCOUNTNUMBER = 0;
    String<3> DEPARTMENT;
    String<12> ACCOUNTTYPE;
    // The account type is held twice, as text in ACCOUNTTYPE and as a number here, and the record
    // does nothing to keep the two in step. An import line (ImpCoa) carries just the number.
    std::uint8_t ACCOUNTTYPENO = 0;
    String<1> DRCR;
    String<40> DESCRIPTION;
    String<6> CLASS;
    String<1> CLEARDOWN;
    // Each of the four arrays has 17 slots, index 0 to 16, while SYSDATA describes 14 periods. A
    // loop bound taken from one does not fit the other. The same index picks the matching slot in
    // each array: slot 5 is at 81 + 45 = 126 here and at 234 + 45 = 279 in BUDGET.
    DecimalField<9, 6> CURRENTYEAR[17];
    DecimalField<9, 6> BUDGET[17];
    DecimalField<9, 6> LASTYEAR[17];
    DecimalField<9, 6> TWOYEARPAST[17];

    // Thirteen keys, positions 0 to 12. The position belongs to the file as well as to the name:
    // SysidKey is 12 here, 6 in NOMTRAN and 2 in ARNomTrn, so a bare number cannot be carried from
    // one file to another.
    static constexpr KeyId AccountNumberKey{FileId::NOMCOA, 0, "COA:AccountNumberKey"};
    static constexpr KeyId DescriptionKey{FileId::NOMCOA, 1, "COA:DescriptionKey"};
    static constexpr KeyId TypeGroupKey{FileId::NOMCOA, 2, "COA:TypeGroupKey"};
    static constexpr KeyId TypeAccountKey{FileId::NOMCOA, 3, "COA:TypeAccountKey"};
    static constexpr KeyId GroupAccountKey{FileId::NOMCOA, 4, "COA:GroupAccountKey"};
    static constexpr KeyId GroupDescriptionKey{FileId::NOMCOA, 5, "COA:GroupDescriptionKey"};
    static constexpr KeyId DepartmentKey{FileId::NOMCOA, 6, "COA:DepartmentKey"};
    static constexpr KeyId TypeNumberKey{FileId::NOMCOA, 7, "COA:TypeNumberKey"};
    static constexpr KeyId GroupSubGroupTypeClassKey{FileId::NOMCOA, 8, "COA:GroupSubGroupTypeClassKey"};
    static constexpr KeyId GroupTypeClassKey{FileId::NOMCOA, 9, "COA:GroupTypeClassKey"};
    static constexpr KeyId TypeClassGroupKey{FileId::NOMCOA, 10, "COA:TypeClassGroupKey"};
    static constexpr KeyId ClassGroupSubKey{FileId::NOMCOA, 11, "COA:ClassGroupSubKey"};
    static constexpr KeyId SysidKey{FileId::NOMCOA, 12, "COA:SysidKey"};
};
// The descriptive fields take 81 bytes and each array 17 * 9 = 153, so the total is 81 + 4 * 153 =
// 693.
static_assert(sizeof(NOMCOARecord) == 693);
static_assert(offsetof(NOMCOARecord, SYSID) == 0);
static_assert(offsetof(NOMCOARecord, GROUPCODE) == 4);
static_assert(offsetof(NOMCOARecord, GROUPSUBCODE) == 10);
static_assert(offsetof(NOMCOARecord, ACCOUNTNUMBER) == 13);
static_assert(offsetof(NOMCOARecord, DEPARTMENT) == 17);
static_assert(offsetof(NOMCOARecord, ACCOUNTTYPE) == 20);
static_assert(offsetof(NOMCOARecord, ACCOUNTTYPENO) == 32);
static_assert(offsetof(NOMCOARecord, DRCR) == 33);
static_assert(offsetof(NOMCOARecord, DESCRIPTION) == 34);
static_assert(offsetof(NOMCOARecord, CLASS) == 74);
static_assert(offsetof(NOMCOARecord, CLEARDOWN) == 80);
static_assert(offsetof(NOMCOARecord, CURRENTYEAR) == 81);
static_assert(offsetof(NOMCOARecord, BUDGET) == 234);
static_assert(offsetof(NOMCOARecord, LASTYEAR) == 387);
static_assert(offsetof(NOMCOARecord, TWOYEARPAST) == 540);
inline constexpr ThreadBuffer<NOMCOARecord> COA{};

// NOMTRAN: the ledger lines.
struct NOMTRANRecord {
    // The order, types and widths of the fields in this record are repeated at the start of
    // ARNomTrn. A field added, moved or resized here must be changed there in the same way, or the
    // two no longer match byte for byte.
    std::int32_t SYSID = 0;
    std::int32_t TRANSYSID = 0;
    std::int32_t ACCOUNTNUMBER = 0;
    String<3> DEPARTMENT;
    std::int32_t TRANSACTIONDATE = 0;
    std::int32_t POSTDATE = 0;
    std::int32_t POSTINGNUMBER = 0;
    // Period and year are stored in the line beside the two dates; the record does not derive
    // them, so changing a date leaves them as they were.
    std::int32_t PERIODNUMBER = 0;
    std::int32_t YEAR = 0;
    String<30> DESCRIPTION;
    DecimalField<9, 6> AMOUNT;
    String<1> DRCR;
    String<1> TRANSACTIONSOURCE;
    String<3> TRANSACTIONTYPE;
    std::int32_t INVOICENUMBER = 0;
    String<10> CUSTOMERVENDOR;
    // The last ten bytes tie a line to a job: six for the job number, three for the analysis code
    // and one for the transaction type. The first two have the widths of JOBNUMBER in Jobs and
    // CODE in JobAnal. On a clear record all three are blank.
    String<6> JOBNUMBER;
    String<3> JOBANALYSIS;
    String<1> JOBTRANSACTIONTYPE;

    // These positions differ from those of ARNomTrn even where the names agree: AccountDateKey is
    // 3 here and 1 there. Use the key of the record that is being read.
    static constexpr KeyId TransactionTypeKey{FileId::NOMTRAN, 0, "NTN:TransactionTypeKey"};
    static constexpr KeyId PeriodAccountDeptKey{FileId::NOMTRAN, 1, "NTN:PeriodAccountDeptKey"};
    static constexpr KeyId PeriodAccountKey{FileId::NOMTRAN, 2, "NTN:PeriodAccountKey"};
    static constexpr KeyId AccountDateKey{FileId::NOMTRAN, 3, "NTN:AccountDateKey"};
    static constexpr KeyId JobNumberKey{FileId::NOMTRAN, 4, "NTN:JobNumberKey"};
    static constexpr KeyId JobAnalysisKey{FileId::NOMTRAN, 5, "NTN:JobAnalysisKey"};
    static constexpr KeyId SysidKey{FileId::NOMTRAN, 6, "NTN:SysidKey"};
    static constexpr KeyId TranSysIdKey{FileId::NOMTRAN, 7, "NTN:TranSysIdKey"};
};
// This size is also the length of the part shared with ARNomTrn, whose stamp starts at offset 103.
// PostRun happens to have 103 bytes too, so equal size says nothing about equal layout.
static_assert(sizeof(NOMTRANRecord) == 103);
static_assert(offsetof(NOMTRANRecord, SYSID) == 0);
static_assert(offsetof(NOMTRANRecord, TRANSYSID) == 4);
static_assert(offsetof(NOMTRANRecord, ACCOUNTNUMBER) == 8);
static_assert(offsetof(NOMTRANRecord, DEPARTMENT) == 12);
static_assert(offsetof(NOMTRANRecord, TRANSACTIONDATE) == 15);
static_assert(offsetof(NOMTRANRecord, POSTDATE) == 19);
static_assert(offsetof(NOMTRANRecord, POSTINGNUMBER) == 23);
static_assert(offsetof(NOMTRANRecord, PERIODNUMBER) == 27);
static_assert(offsetof(NOMTRANRecord, YEAR) == 31);
static_assert(offsetof(NOMTRANRecord, DESCRIPTION) == 35);
static_assert(offsetof(NOMTRANRecord, AMOUNT) == 65);
static_assert(offsetof(NOMTRANRecord, DRCR) == 74);
static_assert(offsetof(NOMTRANRecord, TRANSACTIONSOURCE) == 75);
static_assert(offsetof(NOMTRANRecord, TRANSACTIONTYPE) == 76);
static_assert(offsetof(NOMTRANRecord, INVOICENUMBER) == 79);
static_assert(offsetof(NOMTRANRecord, CUSTOMERVENDOR) == 83);
static_assert(offsetof(NOMTRANRecord, JOBNUMBER) == 93);
static_assert(offsetof(NOMTRANRecord, JOBANALYSIS) == 99);
static_assert(offsetof(NOMTRANRecord, JOBTRANSACTIONTYPE) == 102);
inline constexpr ThreadBuffer<NOMTRANRecord> NTN{};

// ARNomTrn: interface records: the first 103 bytes are laid out exactly as a
// NOMTRAN record, then the last-change stamp.
struct ARNomTrnRecord {
    std::int32_t SYSID = 0;
    // The one shared field whose name differs: NOMTRAN calls it TRANSYSID. Type and offset (4) are
    // the same, so a copy by bytes carries it over, while a copy by matching names would miss it.
    std::int32_t TRANSACTIONSYSID = 0;
    std::int32_t ACCOUNTNUMBER = 0;
    String<3> DEPARTMENT;
    std::int32_t TRANSACTIONDATE = 0;
    std::int32_t POSTDATE = 0;
    std::int32_t POSTINGNUMBER = 0;
    std::int32_t PERIODNUMBER = 0;
    std::int32_t YEAR = 0;
    String<30> DESCRIPTION;
    DecimalField<9, 6> AMOUNT;
    String<1> DRCR;
    String<1> TRANSACTIONSOURCE;
    String<3> TRANSACTIONTYPE;
    std::int32_t INVOICENUMBER = 0;
    String<10> CUSTOMERVENDOR;
    String<6> JOBNUMBER;
    String<3> JOBANALYSIS;
    String<1> JOBTRANSACTIONTYPE;
    // The stamp lies outside the shared 103 bytes, so copying that part alone leaves it untouched.
    // A comparison of whole records does include it: two lines with the same ledger data but
    // different change times are unequal.
    LastChangedGroup LASTCHANGED;

    static constexpr KeyId TransactionTypeKey{FileId::ARNomTrn, 0, "ARN:TransactionTypeKey"};
    static constexpr KeyId AccountDateKey{FileId::ARNomTrn, 1, "ARN:AccountDateKey"};
    static constexpr KeyId SysidKey{FileId::ARNomTrn, 2, "ARN:SysidKey"};
};
// 103 shared bytes and 20 for the stamp give 123.
static_assert(sizeof(ARNomTrnRecord) == 123);
static_assert(offsetof(ARNomTrnRecord, SYSID) == 0);
static_assert(offsetof(ARNomTrnRecord, TRANSACTIONSYSID) == 4);
static_assert(offsetof(ARNomTrnRecord, ACCOUNTNUMBER) == 8);
static_assert(offsetof(ARNomTrnRecord, DEPARTMENT) == 12);
static_assert(offsetof(ARNomTrnRecord, TRANSACTIONDATE) == 15);
static_assert(offsetof(ARNomTrnRecord, POSTDATE) == 19);
static_assert(offsetof(ARNomTrnRecord, POSTINGNUMBER) == 23);
static_assert(offsetof(ARNomTrnRecord, PERIODNUMBER) == 27);
static_assert(offsetof(ARNomTrnRecord, YEAR) == 31);
static_assert(offsetof(ARNomTrnRecord, DESCRIPTION) == 35);
static_assert(offsetof(ARNomTrnRecord, AMOUNT) == 65);
static_assert(offsetof(ARNomTrnRecord, DRCR) == 74);
static_assert(offsetof(ARNomTrnRecord, TRANSACTIONSOURCE) == 75);
static_assert(offsetof(ARNomTrnRecord, TRANSACTIONTYPE) == 76);
static_assert(offsetof(ARNomTrnRecord, INVOICENUMBER) == 79);
static_assert(offsetof(ARNomTrnRecord, CUSTOMERVENDOR) == 83);
static_assert(offsetof(ARNomTrnRecord, JOBNUMBER) == 93);
static_assert(offsetof(ARNomTrnRecord, JOBANALYSIS) == 99);
static_assert(offsetof(ARNomTrnRecord, JOBTRANSACTIONTYPE) == 102);
static_assert(offsetof(ARNomTrnRecord, LASTCHANGED) == 103);
// These three checks look inside the nested group, so a change to LastChangedGroup stops the build
// here instead of quietly altering the stored record. They fix 12 bytes for CHANGEDBY and 4 each
// for date and time: 103, 115, 119, ending at 123.
static_assert(offsetof(ARNomTrnRecord, LASTCHANGED.CHANGEDBY) == 103);
static_assert(offsetof(ARNomTrnRecord, LASTCHANGED.DATECHANGED) == 115);
static_assert(offsetof(ARNomTrnRecord, LASTCHANGED.TIMECHANGED) == 119);
inline constexpr ThreadBuffer<ARNomTrnRecord> ARN{};

// PostRun: one record per posting run of interface records into the ledger.
struct PostRunRecord {
    std::int32_t POSTRUN = 0;
    // Creation and posting each have their own date and time, and all four start at zero in a
    // clear record. Setting one pair does not fill the other.
    std::int32_t CREATEDATE = 0;
    std::int32_t CREATETIME = 0;
    std::int32_t POSTDATE = 0;
    std::int32_t POSTTIME = 0;
    String<1> SOURCE;
    // Twelve characters, the width of LOGIN in Users and of CHANGEDBY in the change stamp, so a
    // login fits without being cut.
    String<12> CREATEDBY;
    String<70> DETAILS;

    static constexpr KeyId PostRunKey{FileId::PostRun, 0, "PST:PostRunKey"};
    static constexpr KeyId CreateDateKey{FileId::PostRun, 1, "PST:CreateDateKey"};
    static constexpr KeyId PostDateKey{FileId::PostRun, 2, "PST:PostDateKey"};
};
// Five integers, then 1 + 12 + 70 characters: 20 + 83 = 103.
static_assert(sizeof(PostRunRecord) == 103);
static_assert(offsetof(PostRunRecord, POSTRUN) == 0);
static_assert(offsetof(PostRunRecord, CREATEDATE) == 4);
static_assert(offsetof(PostRunRecord, CREATETIME) == 8);
static_assert(offsetof(PostRunRecord, POSTDATE) == 12);
static_assert(offsetof(PostRunRecord, POSTTIME) == 16);
static_assert(offsetof(PostRunRecord, SOURCE) == 20);
static_assert(offsetof(PostRunRecord, CREATEDBY) == 21);
static_assert(offsetof(PostRunRecord, DETAILS) == 33);
inline constexpr ThreadBuffer<PostRunRecord> PST{};

// GLGroup: ledger groups.
struct GLGroupRecord {
    std::int32_t SYSID = 0;
    String<6> GLGROUP;
    String<30> DESCRIPTION;

    static constexpr KeyId DescriptionKey{FileId::GLGroup, 0, "GLG:DescriptionKey"};
    static constexpr KeyId GroupKey{FileId::GLGroup, 1, "GLG:GroupKey"};
    static constexpr KeyId SysidKey{FileId::GLGroup, 2, "GLG:SysidKey"};
};
static_assert(sizeof(GLGroupRecord) == 40);
static_assert(offsetof(GLGroupRecord, SYSID) == 0);
static_assert(offsetof(GLGroupRecord, GLGROUP) == 4);
static_assert(offsetof(GLGroupRecord, DESCRIPTION) == 10);
inline constexpr ThreadBuffer<GLGroupRecord> GLG{};

// GLClass: ledger classes.
struct GLClassRecord {
    std::int32_t SYSID = 0;
    // Six characters, as CLASS in NOMCOA and ImpCoa. GLClass and GLGroup have the same layout byte
    // for byte and the same size of 40, so raw bytes cannot tell them apart; the separate struct
    // types and file ids do.
    String<6> GLCLASS;
    String<30> DESCRIPTION;

    static constexpr KeyId DescriptionKey{FileId::GLClass, 0, "GLC:DescriptionKey"};
    static constexpr KeyId ClassKey{FileId::GLClass, 1, "GLC:ClassKey"};
    static constexpr KeyId SysidKey{FileId::GLClass, 2, "GLC:SysidKey"};
};
static_assert(sizeof(GLClassRecord) == 40);
static_assert(offsetof(GLClassRecord, SYSID) == 0);
static_assert(offsetof(GLClassRecord, GLCLASS) == 4);
static_assert(offsetof(GLClassRecord, DESCRIPTION) == 10);
inline constexpr ThreadBuffer<GLClassRecord> GLC{};

// GLAnal: ledger sub-groups within a group.
struct GLAnalRecord {
    std::int32_t SYSID = 0;
    // A sub-group is named by both codes together, since GLSUBGROUP has its meaning within a
    // group. The same three characters may therefore stand under two groups as different entries.
    String<6> GLGROUP;
    String<3> GLSUBGROUP;
    String<30> DESCRIPTION;

    // GroupKey is position 0 here but position 1 in GLGroup, although the two names are the same.
    static constexpr KeyId GroupKey{FileId::GLAnal, 0, "GLA:GroupKey"};
    static constexpr KeyId DescriptionKey{FileId::GLAnal, 1, "GLA:DescriptionKey"};
    static constexpr KeyId SysidKey{FileId::GLAnal, 2, "GLA:SysidKey"};
};
static_assert(sizeof(GLAnalRecord) == 43);
static_assert(offsetof(GLAnalRecord, SYSID) == 0);
static_assert(offsetof(GLAnalRecord, GLGROUP) == 4);
static_assert(offsetof(GLAnalRecord, GLSUBGROUP) == 10);
static_assert(offsetof(GLAnalRecord, DESCRIPTION) == 13);
inline constexpr ThreadBuffer<GLAnalRecord> GLA{};

// Dept: departments.
struct DeptRecord {
    // DEPARTMENT has this width of three in NOMCOA, NOMTRAN, ARNomTrn, Bank and ImpCoa, so
    // widening the code means changing those records and their offsets as well.
    String<3> CODE;
    String<30> NAME;
    // The id comes last here, at offset 33, whereas the three code lists above begin with it.
    std::int32_t SYSID = 0;

    static constexpr KeyId NameKey{FileId::Dept, 0, "DEP:NameKey"};
    static constexpr KeyId CodeKey{FileId::Dept, 1, "DEP:CodeKey"};
    static constexpr KeyId SysidKey{FileId::Dept, 2, "DEP:SysidKey"};
};
static_assert(sizeof(DeptRecord) == 37);
static_assert(offsetof(DeptRecord, CODE) == 0);
static_assert(offsetof(DeptRecord, NAME) == 3);
static_assert(offsetof(DeptRecord, SYSID) == 33);
inline constexpr ThreadBuffer<DeptRecord> DEP{};

// Bank: bank accounts; the code is a byte.
struct BankRecord {
    // An unsigned byte holds 0 to 255, and a larger number assigned to it wraps: 256 becomes 0.
    // SYSDATA keeps its default bank account in the same type.
    std::uint8_t CODE = 0;
    String<30> DESCRIPTION;
    String<1> TYPE;
    // Account number and department stand together because NOMCOA needs both to identify an
    // account. Change them as a pair.
    std::int32_t GLACCOUNT = 0;
    String<3> DEPARTMENT;
    // The running balance is separate from LASTSTATEMENTBALANCE below; the record holds both and
    // does not reconcile them.
    DecimalField<9, 6> BALANCE;
    std::int32_t LASTSTATEMENT = 0;
    DecimalField<9, 6> LASTSTATEMENTBALANCE;
    std::int32_t LASTRECONCILED = 0;

    static constexpr KeyId CodeKey{FileId::Bank, 0, "BNK:CodeKey"};
    static constexpr KeyId DescriptionKey{FileId::Bank, 1, "BNK:DescriptionKey"};
};
// The leading byte makes the offsets uneven: 1 + 30 + 1 + 4 + 3 + 9 + 4 + 9 + 4 = 65.
static_assert(sizeof(BankRecord) == 65);
static_assert(offsetof(BankRecord, CODE) == 0);
static_assert(offsetof(BankRecord, DESCRIPTION) == 1);
static_assert(offsetof(BankRecord, TYPE) == 31);
static_assert(offsetof(BankRecord, GLACCOUNT) == 32);
static_assert(offsetof(BankRecord, DEPARTMENT) == 36);
static_assert(offsetof(BankRecord, BALANCE) == 39);
static_assert(offsetof(BankRecord, LASTSTATEMENT) == 48);
static_assert(offsetof(BankRecord, LASTSTATEMENTBALANCE) == 52);
static_assert(offsetof(BankRecord, LASTRECONCILED) == 61);
inline constexpr ThreadBuffer<BankRecord> BNK{};

// ImpCoa: one line of a chart-of-accounts import file; fields as the NOMCOA
// fields of the same names.
struct ImpCoaRecord {
    // The order differs from NOMCOA, which has its description at offset 34, so a line has to be
    // moved into an account field by field and not as a block. ACCOUNTTYPE, DRCR, CLEARDOWN and
    // the period figures have no counterpart here and must come from elsewhere.
    String<40> DESCRIPTION;
    std::uint8_t ACCOUNTTYPENO = 0;
    std::int32_t ACCOUNTNUMBER = 0;
    String<3> DEPARTMENT;
    String<6> GROUPCODE;
    String<3> GROUPSUBCODE;
    String<6> CLASS;
};
// 40 + 1 + 4 + 3 + 6 + 3 + 6 = 63. No key is declared for this record, unlike the others in this
// header.
static_assert(sizeof(ImpCoaRecord) == 63);
static_assert(offsetof(ImpCoaRecord, DESCRIPTION) == 0);
static_assert(offsetof(ImpCoaRecord, ACCOUNTTYPENO) == 40);
static_assert(offsetof(ImpCoaRecord, ACCOUNTNUMBER) == 41);
static_assert(offsetof(ImpCoaRecord, DEPARTMENT) == 45);
static_assert(offsetof(ImpCoaRecord, GROUPCODE) == 48);
static_assert(offsetof(ImpCoaRecord, GROUPSUBCODE) == 54);
static_assert(offsetof(ImpCoaRecord, CLASS) == 57);
inline constexpr ThreadBuffer<ImpCoaRecord> IGL{};

#pragma pack(pop)

} // namespace tevo
