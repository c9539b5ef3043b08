// Font inheritance, the paper table and page size of report definitions.
#include "runtime/reports/report_def.h"

#include <array>

namespace tevo {

ReportFont inheritFont(const ReportFont &f, const ReportFont &base)
{
    ReportFont out = f;
    if (out.face.empty())
        out.face = base.face;
    if (out.size <= 0)
        out.size = base.size;
    if (out.style == 0)
        out.style = base.style;
    if (out.color == kReportNoColor)
        out.color = base.color;
    return out;
}

namespace {

// The paper codes reports and printer settings use, portrait sizes.
constexpr std::array<PaperSize, 8> kPapers{{
    {1, 8500, 11000},     // Letter
    {2, 8500, 11000},     // Letter small
    {5, 8500, 14000},     // Legal
    {7, 7250, 10500},     // Executive
    {8, 11693, 16535},    // A3
    {9, 8268, 11693},     // A4
    {11, 5827, 8268},     // A5
    {20, 4500, 10375},    // Envelope #10
}};

} // namespace

bool paperFromCode(int code, PaperSize &out)
{
    for (const PaperSize &p : kPapers)
        if (p.code == code) {
            out = p;
            return true;
        }
    return false;
}

int pageWidth(const ReportDef &def)
{
    return def.landscape ? def.paper.height : def.paper.width;
}

int pageHeight(const ReportDef &def)
{
    return def.landscape ? def.paper.width : def.paper.height;
}

} // namespace tevo
