// The chart of accounts and the departments (see setup_lists.h).
#include "outside/tevoledg/setup_lists.h"

#include "dictionary/dictionary.h"
#include "dictionary/record_form.h"
#include "dictionary/record_list.h"
#include "dictionary/sysid.h"
#include "outside/tevoledg/tevoledg.h"

namespace tevo::tevoledg {

namespace {

// Sets up two list-and-form pairs, for the chart of accounts and for departments, mostly as data.
// Each RecordListSpec names the file, key, columns and update procedure of its list; each form
// class passes RecordForm its captions, the entries locked on a change and the references that
// hold back a delete. The procedures at the end only start these, and PrimeFields gives a new
// record its id.
constexpr std::string_view kChartColumns[] = {"COA:ACCOUNTNUMBER", "COA:DEPARTMENT", "COA:DESCRIPTION",
                                              "COA:ACCOUNTTYPE",   "COA:GROUPCODE",  "COA:GROUPSUBCODE",
                                              "COA:CLASS"};
constexpr std::string_view kDepartmentColumns[] = {"DEP:CODE", "DEP:NAME"};

const RecordListSpec kChart{"BrowseGLChartOfAccounts", kBrowseChartModule, FileId::NOMCOA,
                            NOMCOARecord::AccountNumberKey, "COA:ACCOUNTNUMBER", kChartColumns, UpdateGLAccount};
const RecordListSpec kDepartments{"BrowseDepartments", kBrowseDepartmentsModule, FileId::Dept,
                                  DeptRecord::CodeKey, "DEP:CODE", kDepartmentColumns, UpdateDepartment};

// What refers to an account: its ledger lines, the interface records
// waiting to reach them, and a bank account kept on it.
constexpr ReferenceLink kLedgerLines[] = {{"COA:ACCOUNTNUMBER", "NTN:ACCOUNTNUMBER"},
                                          {"COA:DEPARTMENT", "NTN:DEPARTMENT"}};
// Number and department are linked together, since the chart may hold the same number, such as
// 4000, under more than one department.
constexpr ReferenceLink kInterfaceRecords[] = {{"COA:ACCOUNTNUMBER", "ARN:ACCOUNTNUMBER"},
                                               {"COA:DEPARTMENT", "ARN:DEPARTMENT"}};
constexpr ReferenceLink kBankAccounts[] = {{"COA:ACCOUNTNUMBER", "BNK:GLACCOUNT"}, {"COA:DEPARTMENT", "BNK:DEPARTMENT"}};
// The first two files are searched through their account-and-date keys; Bank is given kFileOrder
// in place of a key index, so its records are gone through in file order.
const Reference kAccountReferences[] = {
    {FileId::NOMTRAN, NOMTRANRecord::AccountDateKey.index, kLedgerLines},
    {FileId::ARNomTrn, ARNomTrnRecord::AccountDateKey.index, kInterfaceRecords},
    {FileId::Bank, Reference::kFileOrder, kBankAccounts},
};
// Accounts refer to a department by its code, not by its SYSID, which is why the form below locks
// the code.
constexpr ReferenceLink kAccountsInDepartment[] = {{"DEP:CODE", "COA:DEPARTMENT"}};
const Reference kDepartmentReferences[] = {
    {FileId::NOMCOA, NOMCOARecord::DepartmentKey.index, kAccountsInDepartment},
};

class UpdateAccountWindow : public RecordForm {
public:
    UpdateAccountWindow()
        : RecordForm("UpdateGLAccount", Library, kUpdateAccountModule, FileId::NOMCOA,
                     {"Adding a General Ledger Account", "Changing a General Ledger Account"},
                     {"?COA:ACCOUNTNUMBER", "?COA:DEPARTMENT"}, kAccountReferences)
    {
    }
    // Draws from the same counter as the chart import, so accounts typed in and accounts imported
    // share one run of ids.
    void PrimeFields() override { COA->SYSID = SysId("NOMCOA"); }
};

class UpdateDepartmentWindow : public RecordForm {
public:
    UpdateDepartmentWindow()
        : RecordForm("UpdateDepartment", Library, kUpdateDepartmentModule, FileId::Dept,
                     {"Adding a Department", "Changing a Department"}, {"?DEP:CODE"}, kDepartmentReferences)
    {
    }
    void PrimeFields() override { DEP->SYSID = SysId("DEPT"); }
};

} // namespace

void BrowseGLChartOfAccounts() { runRecordList(kChart, Library); }
void UpdateGLAccount() { runWindow<UpdateAccountWindow>(); }
void BrowseDepartments() { runRecordList(kDepartments, Library); }
void UpdateDepartment() { runWindow<UpdateDepartmentWindow>(); }

} // namespace tevo::tevoledg
