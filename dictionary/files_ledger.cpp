// The declarations of the general ledger as the payables side sees it:
// accounts, ledger lines, interface records, posting runs, code lists,
// departments, bank accounts and the chart-of-accounts import: each file's
// layout (labels "PRE:NAME", taken from the packed record member by member),
// its keys in declared order, its memos and its driver.
#include "dictionary/file_builder.h"
#include "dictionary/globals.h"
#include "dictionary/records_ledger.h"
#include "runtime/values/reflect.h"

namespace tevo {

// Appends ten files to the caller's vector, nine of them indexed and the last a comma-separated
// import. Each block binds labels to one record type and builds the keys from those labels, so
// both must be changed together. Key order matters twice: positions are checked against the KeyIds
// when the table is built, and the components of a key decide which ranges can be read in one
// pass. The import differs from the rest in having no keys and in taking its name from a variable,
// which is attached to its entry after it has been appended.
void addLedgerFiles(std::vector<FileEntry> &files)
{
    {
        using R = NOMCOARecord;
        // An account is unique by number and department together: 4000 in department A and 4000 in
        // department B are two records, and a second 4000 in A is refused. Reading a whole account
        // therefore means going through all its departments. Some keys sort by COA:ACCOUNTTYPE and
        // others by COA:ACCOUNTTYPENO; nothing here ties the two, so code that changes one must
        // keep the other in step or the listings will disagree. COA:SYSID is primary but not
        // numbered by the file.
        files.push_back(makeFile(FileId::NOMCOA, COA, layoutOf<R>("NOMCOA", "COA", {
            field("COA:SYSID", &R::SYSID),
            field("COA:GROUPCODE", &R::GROUPCODE),
            field("COA:GROUPSUBCODE", &R::GROUPSUBCODE),
            field("COA:ACCOUNTNUMBER", &R::ACCOUNTNUMBER),
            field("COA:DEPARTMENT", &R::DEPARTMENT),
            field("COA:ACCOUNTTYPE", &R::ACCOUNTTYPE),
            field("COA:ACCOUNTTYPENO", &R::ACCOUNTTYPENO),
            field("COA:DRCR", &R::DRCR),
            field("COA:DESCRIPTION", &R::DESCRIPTION),
            field("COA:CLASS", &R::CLASS),
            field("COA:CLEARDOWN", &R::CLEARDOWN),
            field("COA:CURRENTYEAR", &R::CURRENTYEAR),
            field("COA:BUDGET", &R::BUDGET),
            field("COA:LASTYEAR", &R::LASTYEAR),
            field("COA:TWOYEARPAST", &R::TWOYEARPAST),
        }), {
            key(R::AccountNumberKey, kUnique, {"COA:ACCOUNTNUMBER", "COA:DEPARTMENT"}),
            key(R::DescriptionKey, kDuplicates,
                {"COA:DESCRIPTION", "COA:ACCOUNTNUMBER", "COA:DEPARTMENT"}),
            key(R::TypeGroupKey, kDuplicates,
                {"COA:ACCOUNTTYPE", "COA:GROUPCODE", "COA:GROUPSUBCODE", "COA:DESCRIPTION"}),
            key(R::TypeAccountKey, kDuplicates,
                {"COA:ACCOUNTTYPE", "COA:ACCOUNTNUMBER", "COA:DEPARTMENT"}),
            key(R::GroupAccountKey, kDuplicates,
                {"COA:GROUPCODE", "COA:GROUPSUBCODE", "COA:ACCOUNTNUMBER", "COA:DEPARTMENT"}),
            key(R::GroupDescriptionKey, kDuplicates,
                {"COA:GROUPCODE", "COA:GROUPSUBCODE", "COA:DESCRIPTION"}),
            key(R::DepartmentKey, kDuplicates, {"COA:DEPARTMENT", "COA:ACCOUNTNUMBER"}),
            key(R::TypeNumberKey, kDuplicates,
                {"COA:ACCOUNTTYPENO", "COA:ACCOUNTNUMBER", "COA:DEPARTMENT"}),
            key(R::GroupSubGroupTypeClassKey, kDuplicates,
                {"COA:GROUPCODE", "COA:GROUPSUBCODE", "COA:ACCOUNTTYPENO",
                 "COA:CLASS", "COA:ACCOUNTNUMBER"}),
            key(R::GroupTypeClassKey, kDuplicates,
                {"COA:GROUPCODE", "COA:ACCOUNTTYPENO", "COA:CLASS",
                 "COA:GROUPSUBCODE", "COA:ACCOUNTNUMBER"}),
            key(R::TypeClassGroupKey, kDuplicates,
                {"COA:ACCOUNTTYPENO", "COA:CLASS", "COA:GROUPCODE",
                 "COA:GROUPSUBCODE", "COA:ACCOUNTNUMBER"}),
            key(R::ClassGroupSubKey, kDuplicates,
                {"COA:CLASS", "COA:GROUPCODE", "COA:GROUPSUBCODE", "COA:ACCOUNTNUMBER"}),
            key(R::SysidKey, kPrimary, {"COA:SYSID"}),
        }));
    }

    {
        using R = NOMTRANRecord;
        // PeriodAccountDeptKey has the department ahead of the year, so one period of an account
        // is scattered over its departments; PeriodAccountKey leaves the department out and makes
        // that period a single range. Choose the first for a departmental total and the second for
        // a total of the account. TranSysIdKey allows duplicates, so several ledger lines can
        // share one NTN:TRANSYSID, and reading them means going on until that value changes.
        files.push_back(makeFile(FileId::NOMTRAN, NTN, layoutOf<R>("NOMTRAN", "NTN", {
            field("NTN:SYSID", &R::SYSID),
            field("NTN:TRANSYSID", &R::TRANSYSID),
            field("NTN:ACCOUNTNUMBER", &R::ACCOUNTNUMBER),
            field("NTN:DEPARTMENT", &R::DEPARTMENT),
            field("NTN:TRANSACTIONDATE", &R::TRANSACTIONDATE),
            field("NTN:POSTDATE", &R::POSTDATE),
            field("NTN:POSTINGNUMBER", &R::POSTINGNUMBER),
            field("NTN:PERIODNUMBER", &R::PERIODNUMBER),
            field("NTN:YEAR", &R::YEAR),
            field("NTN:DESCRIPTION", &R::DESCRIPTION),
            field("NTN:AMOUNT", &R::AMOUNT),
            field("NTN:DRCR", &R::DRCR),
            field("NTN:TRANSACTIONSOURCE", &R::TRANSACTIONSOURCE),
            field("NTN:TRANSACTIONTYPE", &R::TRANSACTIONTYPE),
            field("NTN:INVOICENUMBER", &R::INVOICENUMBER),
            field("NTN:CUSTOMERVENDOR", &R::CUSTOMERVENDOR),
            field("NTN:JOBNUMBER", &R::JOBNUMBER),
            field("NTN:JOBANALYSIS", &R::JOBANALYSIS),
            field("NTN:JOBTRANSACTIONTYPE", &R::JOBTRANSACTIONTYPE),
        }), {
            key(R::TransactionTypeKey, kDuplicates,
                {"NTN:TRANSACTIONTYPE", "NTN:TRANSACTIONDATE", "NTN:CUSTOMERVENDOR"}),
            key(R::PeriodAccountDeptKey, kDuplicates,
                {"NTN:ACCOUNTNUMBER", "NTN:DEPARTMENT", "NTN:YEAR",
                 "NTN:PERIODNUMBER", "NTN:TRANSACTIONDATE", "NTN:TRANSACTIONTYPE"}),
            key(R::PeriodAccountKey, kDuplicates,
                {"NTN:ACCOUNTNUMBER", "NTN:YEAR", "NTN:PERIODNUMBER",
                 "NTN:TRANSACTIONDATE", "NTN:TRANSACTIONTYPE"}),
            key(R::AccountDateKey, kDuplicates,
                {"NTN:ACCOUNTNUMBER", "NTN:DEPARTMENT", "NTN:TRANSACTIONDATE"}),
            key(R::JobNumberKey, kDuplicates,
                {"NTN:JOBNUMBER", "NTN:TRANSACTIONDATE", "NTN:INVOICENUMBER"}),
            key(R::JobAnalysisKey, kDuplicates,
                {"NTN:JOBNUMBER", "NTN:JOBTRANSACTIONTYPE", "NTN:JOBANALYSIS",
                 "NTN:TRANSACTIONDATE", "NTN:INVOICENUMBER"}),
            key(R::SysidKey, kPrimary, {"NTN:SYSID"}),
            key(R::TranSysIdKey, kDuplicates, {"NTN:TRANSYSID"}),
        }));
    }

    {
        using R = ARNomTrnRecord;
        // The fields resemble those of NOMTRAN, but the keys must not be treated as the same.
        // TransactionTypeKey starts with the date here and with the type there, so one type's
        // lines form a single range in NOMTRAN and are split by day in this file.
        // ARN:TRANSACTIONSYSID has no key. The change stamp uses the same LastChangedGroup as
        // Trans, so altering that structure alters the stored records of both files.
        files.push_back(makeFile(FileId::ARNomTrn, ARN, layoutOf<R>("ARNomTrn", "ARN", {
            field("ARN:SYSID", &R::SYSID),
            field("ARN:TRANSACTIONSYSID", &R::TRANSACTIONSYSID),
            field("ARN:ACCOUNTNUMBER", &R::ACCOUNTNUMBER),
            field("ARN:DEPARTMENT", &R::DEPARTMENT),
            field("ARN:TRANSACTIONDATE", &R::TRANSACTIONDATE),
            field("ARN:POSTDATE", &R::POSTDATE),
            field("ARN:POSTINGNUMBER", &R::POSTINGNUMBER),
            field("ARN:PERIODNUMBER", &R::PERIODNUMBER),
            field("ARN:YEAR", &R::YEAR),
            field("ARN:DESCRIPTION", &R::DESCRIPTION),
            field("ARN:AMOUNT", &R::AMOUNT),
            field("ARN:DRCR", &R::DRCR),
            field("ARN:TRANSACTIONSOURCE", &R::TRANSACTIONSOURCE),
            field("ARN:TRANSACTIONTYPE", &R::TRANSACTIONTYPE),
            field("ARN:INVOICENUMBER", &R::INVOICENUMBER),
            field("ARN:CUSTOMERVENDOR", &R::CUSTOMERVENDOR),
            field("ARN:JOBNUMBER", &R::JOBNUMBER),
            field("ARN:JOBANALYSIS", &R::JOBANALYSIS),
            field("ARN:JOBTRANSACTIONTYPE", &R::JOBTRANSACTIONTYPE),
            group("ARN:LASTCHANGED", &R::LASTCHANGED, {
                field("ARN:CHANGEDBY", &LastChangedGroup::CHANGEDBY),
                field("ARN:DATECHANGED", &LastChangedGroup::DATECHANGED),
                field("ARN:TIMECHANGED", &LastChangedGroup::TIMECHANGED),
            }),
        }), {
            key(R::TransactionTypeKey, kDuplicates,
                {"ARN:TRANSACTIONDATE", "ARN:TRANSACTIONTYPE", "ARN:INVOICENUMBER",
                 "ARN:ACCOUNTNUMBER", "ARN:DEPARTMENT"}),
            key(R::AccountDateKey, kDuplicates,
                {"ARN:ACCOUNTNUMBER", "ARN:DEPARTMENT", "ARN:TRANSACTIONDATE",
                 "ARN:TRANSACTIONTYPE", "ARN:INVOICENUMBER"}),
            key(R::SysidKey, kPrimary, {"ARN:SYSID"}),
        }));
    }

    {
        using R = PostRunRecord;
        // Date and time are separate components, so runs of the same day follow each other by
        // time, and two runs with equal stamps are both kept. PST:POSTRUN must be set before
        // adding, as the file does not number it.
        files.push_back(makeFile(FileId::PostRun, PST, layoutOf<R>("PostRun", "PST", {
            field("PST:POSTRUN", &R::POSTRUN),
            field("PST:CREATEDATE", &R::CREATEDATE),
            field("PST:CREATETIME", &R::CREATETIME),
            field("PST:POSTDATE", &R::POSTDATE),
            field("PST:POSTTIME", &R::POSTTIME),
            field("PST:SOURCE", &R::SOURCE),
            field("PST:CREATEDBY", &R::CREATEDBY),
            field("PST:DETAILS", &R::DETAILS),
        }), {
            key(R::PostRunKey, kPrimary, {"PST:POSTRUN"}),
            key(R::CreateDateKey, kDuplicates, {"PST:CREATEDATE", "PST:CREATETIME"}),
            key(R::PostDateKey, kDuplicates, {"PST:POSTDATE", "PST:POSTTIME"}),
        }));
    }

    {
        using R = GLGroupRecord;
        // GLG:GLGROUP is unique while GLG:SYSID is the primary key, so a group can be given a new
        // code and still keep its identity.
        files.push_back(makeFile(FileId::GLGroup, GLG, layoutOf<R>("GLGroup", "GLG", {
            field("GLG:SYSID", &R::SYSID),
            field("GLG:GLGROUP", &R::GLGROUP),
            field("GLG:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::DescriptionKey, kDuplicates, {"GLG:DESCRIPTION"}),
            key(R::GroupKey, kUnique, {"GLG:GLGROUP"}),
            key(R::SysidKey, kPrimary, {"GLG:SYSID"}),
        }));
    }

    {
        using R = GLClassRecord;
        // GLC:GLCLASS has to be unique in addition to the primary GLC:SYSID, so an insert can fail
        // on either of them.
        files.push_back(makeFile(FileId::GLClass, GLC, layoutOf<R>("GLClass", "GLC", {
            field("GLC:SYSID", &R::SYSID),
            field("GLC:GLCLASS", &R::GLCLASS),
            field("GLC:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::DescriptionKey, kDuplicates, {"GLC:DESCRIPTION"}),
            key(R::ClassKey, kUnique, {"GLC:GLCLASS"}),
            key(R::SysidKey, kPrimary, {"GLC:SYSID"}),
        }));
    }

    {
        using R = GLAnalRecord;
        // A subgroup is unique just within its group: subgroup 10 may occur under groups 1 and 2.
        // GroupKey also gives all subgroups of one group as a single range.
        files.push_back(makeFile(FileId::GLAnal, GLA, layoutOf<R>("GLAnal", "GLA", {
            field("GLA:SYSID", &R::SYSID),
            field("GLA:GLGROUP", &R::GLGROUP),
            field("GLA:GLSUBGROUP", &R::GLSUBGROUP),
            field("GLA:DESCRIPTION", &R::DESCRIPTION),
        }), {
            key(R::GroupKey, kUnique, {"GLA:GLGROUP", "GLA:GLSUBGROUP"}),
            key(R::DescriptionKey, kDuplicates, {"GLA:DESCRIPTION"}),
            key(R::SysidKey, kPrimary, {"GLA:SYSID"}),
        }));
    }

    {
        using R = DeptRecord;
        // Names may repeat, but DEP:CODE may not. DEP:SYSID is primary and must be filled by the
        // caller.
        files.push_back(makeFile(FileId::Dept, DEP, layoutOf<R>("Dept", "DEP", {
            field("DEP:CODE", &R::CODE),
            field("DEP:NAME", &R::NAME),
            field("DEP:SYSID", &R::SYSID),
        }), {
            key(R::NameKey, kDuplicates, {"DEP:NAME"}),
            key(R::CodeKey, kUnique, {"DEP:CODE"}),
            key(R::SysidKey, kPrimary, {"DEP:SYSID"}),
        }));
    }

    {
        using R = BankRecord;
        // No key here is primary; BNK:CODE is the unique one and serves to identify a record. The
        // balances and statement dates are in no key, so updating them does not reorder the file.
        files.push_back(makeFile(FileId::Bank, BNK, layoutOf<R>("Bank", "BNK", {
            field("BNK:CODE", &R::CODE),
            field("BNK:DESCRIPTION", &R::DESCRIPTION),
            field("BNK:TYPE", &R::TYPE),
            field("BNK:GLACCOUNT", &R::GLACCOUNT),
            field("BNK:DEPARTMENT", &R::DEPARTMENT),
            field("BNK:BALANCE", &R::BALANCE),
            field("BNK:LASTSTATEMENT", &R::LASTSTATEMENT),
            field("BNK:LASTSTATEMENTBALANCE", &R::LASTSTATEMENTBALANCE),
            field("BNK:LASTRECONCILED", &R::LASTRECONCILED),
        }), {
            key(R::CodeKey, kUnique, {"BNK:CODE"}),
            key(R::DescriptionKey, kDuplicates, {"BNK:DESCRIPTION"}),
        }));
    }

    {
        using R = ImpCoaRecord;
        // The empty braces stand for no keys and no memos; they are needed because the driver is
        // the last argument. Without keys, records can be read just in the order they have in the
        // file. A row has no system number and no COA:ACCOUNTTYPE counterpart, so it is not a
        // complete NOMCOA record.
        files.push_back(makeFile(FileId::ImpCoa, IGL, layoutOf<R>("ImpCoa", "IGL", {
            field("IGL:DESCRIPTION", &R::DESCRIPTION),
            field("IGL:ACCOUNTTYPENO", &R::ACCOUNTTYPENO),
            field("IGL:ACCOUNTNUMBER", &R::ACCOUNTNUMBER),
            field("IGL:DEPARTMENT", &R::DEPARTMENT),
            field("IGL:GROUPCODE", &R::GROUPCODE),
            field("IGL:GROUPSUBCODE", &R::GROUPSUBCODE),
            field("IGL:CLASS", &R::CLASS),
        }), {}, {}, FileDriver::CommaSeparated));
        // back() is the entry appended just above, so this must run before another file is pushed.
        // The entry keeps a pointer and not a copy: a name put in the variable later is used at
        // the next open, with its trailing blanks removed. The default name IMPCOA applies just
        // when no variable is attached.
        files.back().nameVariable = &GLImportFilename;
    }
}

} // namespace tevo
