// The common report page of every library (dictionary/report_page.h).
// Positions are thousandths of an inch from their band's top left.
#include "dictionary/report_page.h"

#include <string>

#include "dictionary/report_parts.h"

namespace tevo {

using namespace report_parts;

ReportDef reportPage(std::string_view name, std::string_view innerBreak)
{
    ReportDef d;
    d.name = std::string(name);
    d.body = {500, 3000, kPageWidth, 7500};
    d.groups = {{std::string(kOuterGroup), "ReportOuterBreak", ""},
                {std::string(kInnerGroup), std::string(innerBreak), std::string(kOuterGroup)}};

    ReportControl logo;
    logo.kind = ReportControlKind::Image;
    logo.at = {83, 63, 0, 1400};
    logo.text = "LOGO.GIF";
    ReportControl company = field(0, 1563, 21, 5313, "CEN:USERNAME", "", ReportAlign::Center);
    company.at.height = 417;
    company.font = {"Arial", 24, ReportFont::Bold, kReportNoColor};
    ReportControl title = field(0, 1583, 479, 5271, "ReportTitle", "", ReportAlign::Center);
    title.at.height = 208;
    title.font = {"Arial", 10, ReportFont::Bold, kReportNoColor};
    ReportControl subtitle = field(0, 1583, 667, 5271, "ReportSubTitle", "", ReportAlign::Center);
    subtitle.at.height = 208;
    subtitle.font = {"Arial", 8, ReportFont::Bold, kReportNoColor};
    ReportBand header = band("?PAGEHEADER", BandKind::PageHeader, "", 2500, {logo, company, title, subtitle, rule(2290)});
    header.at = {500, 500, kPageWidth, 2500};

    ReportControl pageNumber = field(0, 6469, 52, 0, "", "@n_4b");
    pageNumber.special = ReportSpecial::PageNumber;
    ReportBand footer = band("?PAGEFOOTER", BandKind::PageFooter, "", 500,
                             {rule(10), field(0, 250, 52, 0, "PrintTimeDate", "@s40"), text(6104, 52, "Page:"),
                              pageNumber});
    footer.at = {500, 10500, kPageWidth, 500};

    ReportBand form = band("?FORM", BandKind::Form, "", 10000);
    form.at = {500, 500, kPageWidth, 10000};
    d.bands = {header, footer, form};
    return d;
}

} // namespace tevo
