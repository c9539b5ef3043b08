// The general ledger's pick lists (see pick_lists.h).
#include "outside/tevoledg/pick_lists.h"

#include "dictionary/dictionary.h"
#include "dictionary/pick_list.h"
#include "outside/tevoledg/tevoledg.h"

namespace tevo::tevoledg {

namespace {

constexpr PickColumn kDepartmentColumns[] = {{"DEP:NAME", "Name", 124, "s30"}, {"DEP:CODE", "Code", 28, "s3"}};
// The chart holds no account type this system can tell income by, so every
// account is offered, as ValidateGeneralLedger accepts every one.
constexpr PickColumn kAccountColumns[] = {{"COA:DESCRIPTION", "Description", 160, "s40"},
                                          {"COA:ACCOUNTNUMBER", "Account", 44, "n_8"},
                                          {"COA:DEPARTMENT", "Department", 44, "s3"}};

const PickListSpec kDepartments{"SelectDepartment", "Select a Department", FileId::Dept, DeptRecord::NameKey,
                                "DEP:NAME", kDepartmentColumns};
const PickListSpec kAccounts{"SelectGLNonIncomeAccount", "Select a General Ledger Account", FileId::NOMCOA,
                             NOMCOARecord::DescriptionKey, "COA:DESCRIPTION", kAccountColumns};

} // namespace

void SelectDepartment() { runPickList(kDepartments, Library); }
void SelectGLNonIncomeAccount() { runPickList(kAccounts, Library); }

} // namespace tevo::tevoledg
