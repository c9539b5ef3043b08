// Where the payables job lookups are defined (resources/tevopays/jobs.cpp
// registers their windows under these modules) and what the lists and the
// analysis-code form share with their definitions.
//
//   SelectJob          every job, by job number, under the title "Jobs for "
//                      and the name in the thread's CUSTOMER buffer (the
//                      document's vendor); its Add, Edit and Delete call job
//                      costing's form through its exported name
//                      "UpdateCustomerJob", and answer 2 having called
//                      nothing while job costing is not loaded.
//   SelectJobAnalysis  the analysis codes of materials only, by description;
//                      its form is UpdateJobAnal.
//   UpdateJobAnal      one analysis code, stored only with a type,
//                      materials ("M") or labor ("L").
// The procedures themselves are declared in payables/procedures.h.
#pragma once

#include <string_view>

namespace tevo::tevopays {

inline constexpr std::string_view kUpdateJobAnalModule = "tevopays$tevopays008";
inline constexpr std::string_view kSelectJobAnalysisModule = "tevopays$tevopays007";
inline constexpr std::string_view kSelectJobModule = "tevopays$tevopays045";

// The analysis codes payables charges purchases to: materials.
inline constexpr std::string_view RequiredIncome = "M";

} // namespace tevo::tevopays
