// The common page of every library's reports: body, page header (logo,
// company, title, subtitle, rule), page footer (rule, print time, "Page:"
// and number), the empty form, and the outer group; each report adds its
// captions to the page header and its bands (dictionary/report_parts.h).
//
// Names the page binds: the report frame's ("ReportTitle",
// "ReportSubTitle", "PrintTimeDate", "CEN:USERNAME", "ReportOuterBreak").
// The page header is the definition's first band.
#pragma once

#include <string_view>

#include "runtime/reports/report_def.h"

namespace tevo {

// Group names of the common page: the outer group, which encloses the whole
// report, and the inner one of each report.
inline constexpr std::string_view kOuterGroup = "?BREAK1";
inline constexpr std::string_view kInnerGroup = "?BREAK2";

// The common page named `name`, its inner group breaking on `innerBreak`.
ReportDef reportPage(std::string_view name, std::string_view innerBreak);

} // namespace tevo
