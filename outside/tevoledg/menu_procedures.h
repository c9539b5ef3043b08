// The general-ledger procedures the main menu starts. This system does not
// include the general ledger library: each procedure is a small window titled with
// its name that says so (outside/notice_window.h); it takes no parameters
// and answers Cancelled.
#pragma once

#include "outside/procedure_list.h"

// Every procedure's name, for tables that list them all.
#define TEVOLEDG_MENU_PROCEDURES(X) \
    X(BrowseJournals) X(BrowseGLChartOfAccounts) X(BrowseGLAccountBalances) \
    X(BrowseGLGroups) X(BrowseGLSubGroups) X(BrowseGLClass) \
    X(BrowseDepartments) X(TrialBalance) X(DepartmentTrialBalance) \
    X(GroupTrialBalance) X(SubGroupSummary) X(GroupSummary) \
    X(DetailedProfitAndLossByGroupSubGroup) X(DetailedProfitAndLossByGroupClass) X(DetailedProfitAndLossByGroup) \
    X(ProfitAndLossByClass) X(ProfitAndLoss) X(BalanceSheet) \
    X(AccountVarianceReport) X(GroupBudgetReport) X(GroupSubGroupBudgetSummary) \
    X(GroupBudgetSummary) X(ClassBudgetReport) X(ClassGroupSubGroupBudgetSummary) \
    X(ClassGroupBudgetSummary) X(ClassBudgetSummary) X(DepartmentBudgetReport) \
    X(GLTransactionReport) X(GLLedgerSheets) X(BrowsePostings) \
    X(COAImport)

namespace tevo::tevoledg {

TEVOLEDG_MENU_PROCEDURES(TEVO_DECLARE_PROCEDURE)

} // namespace tevo::tevoledg
