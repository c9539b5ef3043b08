// The definitions of the job reports and their range windows
// (resources/tevojobs_reports.cpp): the window modules of JobRange and
// JobCardRange, and the layouts of the job lists on the common report page
// (dictionary/report_page.h).
//
// Names the layouts bind besides the frame's: the job lists JOB:JOBNUMBER,
// JOB:DESCRIPTION, JOB:STARTDATE, JOB:COMPLETIONDATE, CUS:NAME,
// JOB:SALESPERSON, JOB:JOBTYPE, Completed (and JOB:CUSTOMER, the inner
// group's break of the list by customer); the analysis list
// JBA:LABORORMATERIALS, JBA:CODE, JBA:DESCRIPTION; the type list JTP:CODE,
// JTP:DESCRIPTION.
#pragma once

#include <string_view>

#include "runtime/reports/report_def.h"

namespace tevo::tevojobs {

inline constexpr std::string_view kJobRangeModule = "tevojobs$tevojobs030";
inline constexpr std::string_view kJobCardRangeModule = "tevojobs$tevojobs031";
inline constexpr std::string_view kRangeWindowLabel = "Window";

// Numbers of the job lists' controls that tests read.
namespace joblist {
inline constexpr int JobNumber = 1, Description = 2, Start = 3, Completion = 4, CustomerName = 5,
                     Salesperson = 6, Type = 7, Complete = 8;
inline constexpr int AnalysisKind = 11, AnalysisCode = 12, AnalysisDescription = 13;
inline constexpr int TypeCode = 21, TypeDescription = 22;
} // namespace joblist

ReportDef jobListLayout();
ReportDef customerJobLayout();
ReportDef jobAnalysisListLayout();
ReportDef jobTypeListLayout();

} // namespace tevo::tevojobs
