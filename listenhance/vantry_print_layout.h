// The printed list's geometry as plain figures: the font size chosen so the
// shown columns fit across the page, each column's place, width,
// justification and indents, its rule, and the shaded header's width, all
// in thousandths of an inch from the list's column widths in dialog units.
//
// Invariants: with columns, the places run from x = 0 left to right without
// gaps between them; a layout that fits has a gap above 0 added to every
// column and ends at the shade's width (at most kVantryPrintWidth); one
// that does not fit is printed at the smaller of the two sizes with its
// columns scaled so they end at kVantryPrintWidth exactly; the last column
// never has a rule; no column is narrower than 0 and no indent wider than
// its column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/measure.h"
#include "runtime/reports/report_def.h"

namespace tevo {

// The width the list's columns share across a landscape page.
inline constexpr int kVantryPrintWidth = 9800;

// One shown column as it goes to print, widths in dialog units.
struct VantryPrintColumn {
    long width = 0;            // MAXWIDTH as printed (title or tuned widest value)
    bool border = false;       // a rule on its right
    std::string hjust, fjust;  // "L", "R", "C" or "D"
    int hoffset = 0, foffset = 0;
};

// One column on the page, in thousandths of an inch.
struct VantryPrintPlace {
    int x = 0, width = 0;
    ReportAlign valueAlign = ReportAlign::Left, titleAlign = ReportAlign::Left;
    int valueIndent = 0, titleIndent = 0;
    bool rule = false;         // a rule at x + width
};

struct VantryPrintLayout {
    bool fits = true;          // false: no size fitted, the columns scaled
    int size = 0;              // points
    int unit = 0;              // thousandths of an inch per dialog unit (2 x size)
    int gap = 0;               // added to every column's width
    int shadeWidth = 0;        // the page header's shaded box
    std::vector<VantryPrintPlace> columns;
};

// T: every column's width plus one dialog unit for each rule.
long vantryPrintSum(const std::vector<VantryPrintColumn> &columns);

// The printed width of a column: its title's when the title is wider than
// its widest value, else the widest value with the list's allowances
// (`tuned`, FineTuneWidth of the widest).
long vantryPrintedWidth(long widest, long title, long tuned);

// The first size from maxSize down by 2 to minSize whose gap is above 0;
// when none is, the smaller of the two with the columns scaled to fill the
// width. Sizes below 1 are never taken.
VantryPrintLayout vantryPrintLayout(const std::vector<VantryPrintColumn> &columns, int maxSize, int minSize);

// Values: "C" centre, "R" right, "D" decimal, anything else left. Titles
// the same but "D" right.
ReportAlign vantryValueAlign(std::string_view justify);
ReportAlign vantryTitleAlign(std::string_view justify);

// "Arial 8 Point": the typeface without trailing blanks, the size, "Point".
std::string vantryFontDisplay(std::string_view face, int size);
// "15 Records".
std::string vantryRecordsText(long rows);

// The longest start of `text` no wider than `width` in `font`, so a text
// never runs into the next column.
std::string vantryCutToWidth(const ReportMeasurer &m, std::string_view text, const ReportFont &font, int width);

} // namespace tevo
