// Text measurement for the report engine, in thousandths of an inch, and
// the text rules that use it: placing a line by its alignment and indent,
// and wrapping text into lines that fit a width.
//
// The engine measures through ReportMeasurer only, so layout can be checked
// with ReportFixedMeasurer (exact, machine-independent metrics) and printed with
// the measurer of the real fonts (runtime/qt/qt_report_measure.h).
// Fonts handed to a measurer are resolved (face, size and style set).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/reports/report_def.h"

namespace tevo {

class ReportMeasurer {
public:
    virtual ~ReportMeasurer() = default;
    virtual int width(std::string_view text, const ReportFont &font) const = 0;
    // Distance from one line's top to the next line's top.
    virtual int lineHeight(const ReportFont &font) const = 0;
};

// Every character is as wide as 7 thousandths per point (8 with bold), a
// line is 17 thousandths per point high: enough like real fonts for layout
// to mean something, and the same on every machine.
class ReportFixedMeasurer : public ReportMeasurer {
public:
    int width(std::string_view text, const ReportFont &font) const override;
    int lineHeight(const ReportFont &font) const override;
    static int charWidth(const ReportFont &font);
};

// Where a line of `text` starts in `box` by `align` and `indent`. A decimal
// alignment puts the decimal point (or the end of the number when it has
// none) `indent` in from the right edge, or further in when what follows
// the point is wider than that, so the text never passes the right edge.
int alignedX(const ReportMeasurer &m, std::string_view text, const ReportFont &font,
             const ReportRect &box, ReportAlign align, int indent);

// `text` broken into lines no wider than `width`: at blanks where it can,
// inside a word only when the word alone is too wide; CR LF, CR and LF end
// lines. Trailing blanks of each line are dropped, and blanks and line
// ends at the end of the text make no lines; an empty text gives none. A width of 0 or less does not wrap (only the line ends count).
std::vector<std::string> wrapText(const ReportMeasurer &m, std::string_view text,
                                  const ReportFont &font, int width);

} // namespace tevo
