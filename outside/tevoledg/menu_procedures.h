// The general-ledger procedures the main menu starts. This system does not
// include the general ledger library: each procedure but its setup lists is
// a small window titled with its name that says so (outside/notice_window.h);
// it takes no parameters and answers Cancelled.
#pragma once

#include "outside/procedure_list.h"

// The procedures shown as notices; the chart of accounts, the departments
// and the chart's import, which the setup of the books needs, are real
// (setup_lists.h, chart_import.h).
#define TEVOLEDG_NOTICE_PROCEDURES(X) \
    X(BrowseJournals) X(BrowseGLAccountBalances) \
    X(BrowseGLGroups) X(BrowseGLSubGroups) X(BrowseGLClass) \
    X(TrialBalance) X(DepartmentTrialBalance) \
    X(GroupTrialBalance) X(SubGroupSummary) X(GroupSummary) \
    X(DetailedProfitAndLossByGroupSubGroup) X(DetailedProfitAndLossByGroupClass) X(DetailedProfitAndLossByGroup) \
    X(ProfitAndLossByClass) X(ProfitAndLoss) X(BalanceSheet) \
    X(AccountVarianceReport) X(GroupBudgetReport) X(GroupSubGroupBudgetSummary) \
    X(GroupBudgetSummary) X(ClassBudgetReport) X(ClassGroupSubGroupBudgetSummary) \
    X(ClassGroupBudgetSummary) X(ClassBudgetSummary) X(DepartmentBudgetReport) \
    X(GLTransactionReport) X(GLLedgerSheets) X(BrowsePostings)

// Every procedure's name, for tables that list them all.
#define TEVOLEDG_MENU_PROCEDURES(X) \
    TEVOLEDG_NOTICE_PROCEDURES(X) X(BrowseGLChartOfAccounts) X(BrowseDepartments) X(COAImport)

namespace tevo::tevoledg {

TEVOLEDG_MENU_PROCEDURES(TEVO_DECLARE_PROCEDURE)

} // namespace tevo::tevoledg
