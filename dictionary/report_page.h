// The common page of every library's reports: body, page header (logo,
// company, title, subtitle, rule), page footer (rule, print time, "Page:"
// and number), the empty form, and the outer group; each report adds its
// captions to the page header and its bands (dictionary/report_parts.h).
//
// The page header is as tall as what it shows: the rule under the title
// block, room for one row of column captions under it, and then the body;
// a report whose header shows more (a letterhead) moves the rule down with
// setHeaderRule, and the body follows. The company name prints in the
// largest size up to its own that its box holds (fitCompanyName).
//
// Names the page binds: the report frame's ("ReportTitle",
// "ReportSubTitle", "PrintTimeDate", "CEN:USERNAME", "ReportOuterBreak").
// The page header is the definition's first band.
#pragma once

#include <string_view>

#include "runtime/reports/measure.h"
#include "runtime/reports/report_def.h"

namespace tevo {

// Group names of the common page: the outer group, which encloses the whole
// report, and the inner one of each report.
inline constexpr std::string_view kOuterGroup = "?BREAK1";
inline constexpr std::string_view kInnerGroup = "?BREAK2";

// The common page's places, in thousandths of an inch: the page header's
// top on the page; in the header, the rule under the title block, the
// column captions a report puts under it and the rule under those; the
// room the header keeps under its rule; the body's top and bottom on the
// page.
inline constexpr int kPageHeaderTop = 500;
inline constexpr int kHeaderRule = 900;
inline constexpr int kHeaderCaptions = kHeaderRule + 23;
inline constexpr int kHeaderCaptionRule = kHeaderRule + 200;
inline constexpr int kUnderHeaderRule = 210;
inline constexpr int kBodyTop = kPageHeaderTop + kHeaderRule + kUnderHeaderRule;
inline constexpr int kBodyBottom = 10500;

// The common page named `name`, its inner group breaking on `innerBreak`.
ReportDef reportPage(std::string_view name, std::string_view innerBreak);

// Moves the page header's rule to `y` (in the header), keeps `under` below
// it in the header, and the body's top follows: for a header that shows
// more than the title block, or more under its rule.
void setHeaderRule(ReportDef &d, int y, int under = kUnderHeaderRule);

// The company name's control of the page header in the largest size, from
// its own down to 8 points in steps of 2, that prints `name` within its
// box as `m` measures it.
void fitCompanyName(ReportDef &d, std::string_view name, const ReportMeasurer &m);

} // namespace tevo
