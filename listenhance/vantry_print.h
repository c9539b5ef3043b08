// The list report an enhanced list prints through (PrintBrowse): its bands
// and the numbers of its fixed controls, the layout being made at run time
// from the list's shown columns (vantry_print_layout.h).
//
// The report is in thousandths of an inch, landscape. Its page header
// "?HEADER" holds the shaded box, the owner window's title, the date and
// time of the print, and at run time the column titles and rules; "?DETAIL"
// one value per column, "?TOTALS" one total per totalled column, the page
// footer "?FOOTER" the font, the row count, the order and the filter.
// Controls made at run time are numbered by the column's position plus
// kVantryValueBase (values), kVantryTitleBase (titles), kVantryTotalBase
// (totals) and kVantryRuleBase (rules); the fixed ones are numbered below
// 100, so the two never meet.
#pragma once

#include <string_view>

#include "runtime/reports/report_def.h"

namespace tevo {

inline constexpr std::string_view kVantryHeaderBand = "?HEADER";
inline constexpr std::string_view kVantryDetailBand = "?DETAIL";
inline constexpr std::string_view kVantryTotalsBand = "?TOTALS";
inline constexpr std::string_view kVantryFooterBand = "?FOOTER";

inline constexpr int kVantryValueBase = 100;
inline constexpr int kVantryTitleBase = 200;
inline constexpr int kVantryTotalBase = 300;
inline constexpr int kVantryRuleBase = 400;

// The fixed controls of the list report.
namespace vantry_report {
constexpr int ReportString = 1;   // the owner window's title
constexpr int PDate = 2;
constexpr int ReportRunDate = 3;
constexpr int PTime = 4;
constexpr int ReportRunTime = 5;
constexpr int HeaderShade = 6;
constexpr int PFont = 7;
constexpr int FontDisplay = 8;
constexpr int RecsDisplay = 9;
constexpr int POrder = 10;
constexpr int Order = 11;
constexpr int PFilter = 12;
constexpr int Filter = 13;
} // namespace vantry_report

// The column titles and rules start this far down the page header, and the
// rules run this far down over the body.
inline constexpr int kVantryTitleY = 650;
inline constexpr int kVantryRuleHeight = 5550;
// Where a row's values sit in their band.
inline constexpr int kVantryValueY = 20;
// The least room between a total that reaches left over columns without
// one and the total before it.
inline constexpr int kVantryTotalGap = 50;

// The list report as designed (resources/tevobase.cpp).
ReportDef vantryListReport();

} // namespace tevo
