// The common report page of every library (dictionary/report_page.h).
// Positions are thousandths of an inch from their band's top left.
#include "dictionary/report_page.h"

#include <string>

#include "dictionary/report_parts.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

using namespace report_parts;

namespace {

// Used both as the company control's bound name and as the mark fitCompanyName looks for, so the
// two cannot drift apart.
constexpr std::string_view kCompany = "CEN:USERNAME";
// A logo stands beside the title block, no taller than it.
constexpr int kLogoHeight = 750;

} // namespace

// Builds the header with height 0 and leaves the body unset; the closing setHeaderRule call
// derives both. The header must stay first in the bands, because setHeaderRule takes the front
// one.
ReportDef reportPage(std::string_view name, std::string_view innerBreak)
{
    ReportDef d;
    d.name = std::string(name);
    d.groups = {{std::string(kOuterGroup), "ReportOuterBreak", ""},
                {std::string(kInnerGroup), std::string(innerBreak), std::string(kOuterGroup)}};

    ReportControl logo;
    logo.kind = ReportControlKind::Image;
    logo.at = {83, 63, 0, kLogoHeight};
    logo.text = "LOGO.GIF";
    ReportControl company = field(0, 1563, 21, 5313, std::string(kCompany), "", ReportAlign::Center);
    company.at.height = 417;
    company.font = {"Arial", 24, ReportFont::Bold, kReportNoColor};
    ReportControl title = field(0, 1583, 479, 5271, "ReportTitle", "", ReportAlign::Center);
    title.at.height = 208;
    title.font = {"Arial", 10, ReportFont::Bold, kReportNoColor};
    ReportControl subtitle = field(0, 1583, 667, 5271, "ReportSubTitle", "", ReportAlign::Center);
    subtitle.at.height = 208;
    subtitle.font = {"Arial", 8, ReportFont::Bold, kReportNoColor};
    ReportBand header = band("?PAGEHEADER", BandKind::PageHeader, "", 0, {logo, company, title, subtitle, rule(kHeaderRule)});
    header.at.x = 500;

    ReportControl pageNumber = field(0, 6469, 52, 0, "", "@n_4b");
    pageNumber.special = ReportSpecial::PageNumber;
    ReportBand footer = band("?PAGEFOOTER", BandKind::PageFooter, "", 500,
                             {rule(10), field(0, 250, 52, 0, "PrintTimeDate", "@s40"), text(6104, 52, "Page:"),
                              pageNumber});
    footer.at = {500, kBodyBottom, kPageWidth, 500};

    ReportBand form = band("?FORM", BandKind::Form, "", 10000);
    form.at = {500, 500, kPageWidth, 10000};
    d.bands = {header, footer, form};
    setHeaderRule(d, kHeaderRule);
    return d;
}

void setHeaderRule(ReportDef &d, int y, int under)
{
    ReportBand &header = d.bands.front();
    // The header's rule is its first line; captions and their rules follow.
    for (ReportControl &c : header.controls)
        if (c.kind == ReportControlKind::Line) {
            // Only the first line control moves. Rules a report appends under its captions keep
            // their own y, so a report that moves this rule places its captions to match.
            c.at.y = y;
            break;
        }
    header.at.y = kPageHeaderTop;
    header.at.height = y + under;
    // The body's bottom stays at 10500 while its top moves. With y 900 and under 210 the header is
    // 1110 tall, so the body starts at 1610 and is 8890 high.
    d.body = {500, kPageHeaderTop + header.at.height, kPageWidth, kBodyBottom - kPageHeaderTop - header.at.height};
}

void fitCompanyName(ReportDef &d, std::string_view name, const ReportMeasurer &m)
{
    name = CLIP(name);
    for (ReportBand &b : d.bands)
        for (ReportControl &c : b.controls) {
            // Without a positive width there is no box to measure against, so the control keeps
            // its font.
            if (c.use != kCompany || c.at.width <= 0)
                continue;
            // Measures with the font after inheritance from band and report, but only the size is
            // written back.
            ReportFont font = inheritFont(inheritFont(c.font, b.font), d.font);
            // Stops at 8 points even if the name is still too wide. From 24 it tries 22, 20 and so
            // on.
            while (font.size > 8 && m.width(name, font) > c.at.width)
                font.size -= 2;
            c.font.size = font.size;
        }
}

} // namespace tevo
