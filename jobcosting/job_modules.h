// Where job costing's windows are defined: the procedure module of each
// window procedure (resources/tevojobs.cpp registers the definitions under
// these), and the texts its forms and definitions share.
#pragma once

#include <string_view>

namespace tevo::tevojobs {

inline constexpr std::string_view kBrowseJobsModule = "tevojobs$tevojobs001";
inline constexpr std::string_view kUpdateJobsModule = "tevojobs$tevojobs002";
inline constexpr std::string_view kBrowseJobTypeModule = "tevojobs$tevojobs003";
inline constexpr std::string_view kUpdateJobTypeModule = "tevojobs$tevojobs004";
inline constexpr std::string_view kBrowseJobAnalysisModule = "tevojobs$tevojobs005";
inline constexpr std::string_view kUpdateJobAnalModule = "tevojobs$tevojobs006";
inline constexpr std::string_view kBrowseJobTransactionsModule = "tevojobs$tevojobs007";
inline constexpr std::string_view kSelectCustomerJobModule = "tevojobs$tevojobs019";
inline constexpr std::string_view kUpdateCustomerJobModule = "tevojobs$tevojobs020";

// The entries of the budget, each of which recalculates the job's figures
// when accepted.
inline constexpr std::string_view kBudgetEntries[] = {"?JOB:BUDGETEDINCOME", "?JOB:BUDGETEDLABORUNITS",
                                                      "?JOB:BUDGETEDLABORCOST", "?JOB:BUDGETEDMATERIALCOST",
                                                      "?JOB:BUDGETEDEXPENDITURE"};

} // namespace tevo::tevojobs
