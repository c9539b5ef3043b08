// The general ledger's setup lists: the chart of accounts
// (BrowseGLChartOfAccounts over NOMCOA in account order, with its form
// UpdateGLAccount) and the departments (BrowseDepartments over Dept in code
// order, with UpdateDepartment), on the system's list and form pattern
// (dictionary/record_list.h, dictionary/record_form.h).
//
// A new account draws its id from the "NOMCOA" counter, a new department
// from "DEPT" (SysId). An account's number and department, and a
// department's code, cannot be changed once stored, as the books refer to
// them. An account with ledger lines, interface records or a bank account
// on it is not deleted, nor a department that accounts are in: the delete
// is refused with the referential-integrity message naming the file.
#pragma once

#include <string_view>

namespace tevo::tevoledg {

inline constexpr std::string_view kBrowseChartModule = "tevoledg$tevoledg001";
inline constexpr std::string_view kUpdateAccountModule = "tevoledg$tevoledg002";
inline constexpr std::string_view kBrowseDepartmentsModule = "tevoledg$tevoledg003";
inline constexpr std::string_view kUpdateDepartmentModule = "tevoledg$tevoledg004";

void BrowseGLChartOfAccounts();
void UpdateGLAccount();
void BrowseDepartments();
void UpdateDepartment();

} // namespace tevo::tevoledg
