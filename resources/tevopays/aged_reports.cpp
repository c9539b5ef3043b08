// The definitions of the aged payables reports, the vendor statements and
// their range window "Input Date And Vendor Range". Positions of reports
// are thousandths of an inch from their band's top left; windows are in
// dialog units. Where only an x is given for a report control, its y and
// its band's height are chosen here once: rows 167 apart, text 10 below the
// top of its row.
#include <string>

#include "payables/report_layouts.h"
#include "dictionary/report_parts.h"
#include "runtime/windows/windef.h"

namespace tevo {

using namespace report_parts;

namespace {

constexpr std::string_view kVendorBreak = "VendorBreak";
// The summary's columns: the vendor's total and its four buckets; each as
// wide as fits before the next, the last inside the page.
constexpr int kSummaryColumns[5] = {2208, 3167, 4125, 5104, 6063};
constexpr int kSummaryWidth = 930;
// A document line's amounts end before the column that follows them.
constexpr int kLineAmountWidth = 900;

ReportControl amount(int feq, int x, int y, std::string use, int width = 1000)
{
    return field(feq, x, y, width, std::move(use), kAmount, ReportAlign::Decimal);
}

ReportControl styled(ReportControl c, int size, int style)
{
    c.font.size = size;
    c.font.style = style;
    return c;
}

// The nine columns of a document line: headings (at `y` of the vendor's
// header) and the values of the detail band.
std::vector<ReportControl> documentHeadings(int y)
{
    return {text(10, y, "Invoice#"), text(635, y, "Date"), text(1354, y, "Invoice Total"), text(2281, y, "Balance"),
            text(3219, y, "Days"), text(3594, y, "Vendor Ref."), text(4458, y, "Order#"),
            text(5083, y, "Description")};
}

ReportBand documentLine()
{
    return band("?DETAIL", BandKind::Detail, kInnerGroup, 167,
                {field(aged::InvoiceNumber, 10, 10, 500, "TRN:INVOICENUMBER", "@n_8b", ReportAlign::Right),
                 // Right-aligned before the type letter: a date is too
                 // wide to start at its heading and end before it.
                 field(aged::Date, 586, 10, 580, "TRN:DATE", "@d17b", ReportAlign::Right),
                 field(aged::Type, 1198, 10, 120, "TRN:TYPE", "@s1"),
                 amount(aged::Total, 1354, 10, "TransactionTotal", kLineAmountWidth),
                 amount(aged::Balance, 2281, 10, "TransactionBalance", kLineAmountWidth),
                 field(aged::Days, 3219, 10, 300, "DaysOutstanding", "@n_4b", ReportAlign::Right),
                 field(aged::Reference, 3594, 10, 850, "TRN:CUSTOMERREFERENCE", "@s15"),
                 field(aged::Order, 4458, 10, 531, "TRN:SALESORDERNO", "@n_8b", ReportAlign::Right),
                 field(aged::Description, 5083, 10, 1917, "TRN:DESCRIPTION", "@s30")});
}

// Where the vendor's name and address stand: right of the design's 1229,
// so a code of ten capitals in twelve points ends before them.
constexpr int kVendorNameX = 1400;

// The vendor's code and name over two rules with the column headings
// between them, from `y` down; 500 high.
std::vector<ReportControl> vendorHeading(int y)
{
    std::vector<ReportControl> out = {
        styled(field(aged::VendorCode, 156, y + 10, kVendorNameX - 176, "CUS:CODE", "@s10"), 12, 0),
        styled(field(aged::VendorName, kVendorNameX, y + 10, 3000, "CUS:NAME", "@s30"), 12, 0)};
    return out;
}

void addColumnRules(std::vector<ReportControl> &out, int y)
{
    out.push_back(rule(y));
    for (ReportControl &c : documentHeadings(y + 52))
        out.push_back(c);
    out.push_back(rule(y + 250));
}

// A box of five columns at `y`: headings over the outstanding total and the
// four buckets. Heading numbers from `firstHeading` (0: none, the headings
// stay as written), values from `firstValue`; 460 high.
void addAgeBox(std::vector<ReportControl> &out, int y, int firstHeading, int firstValue, const char *outstanding,
               const char *period)
{
    static const char *const kHeadings[5] = {"Total Outstanding", "Less than 30 days", "31- 60 Days", "61 - 90 Days",
                                             "More than 90 Days"};
    constexpr int kColumn = 1400;
    out.push_back(box(0, y, kPageWidth, 460));
    out.push_back(rule(y + 230));
    for (int i = 0; i < 5; ++i) {
        const int x = i * kColumn;
        if (i > 0)
            out.push_back(upright(x, y, 460));
        ReportControl heading = text(x + 100, y + 40, kHeadings[i]);
        if (i > 0 && firstHeading != 0)
            heading.feq = firstHeading + i - 1;
        out.push_back(heading);
        const std::string use = i == 0 ? std::string(outstanding) : std::string(period) + std::to_string(i);
        out.push_back(amount(firstValue + i, x + 250, y + 270, use));
    }
}

ReportBand outerHeader() { return band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 52); }

// The document rows print nothing in the summary: their figures reach the
// vendor's line through the totals the procedure keeps.
ReportBand hiddenDocumentLine()
{
    ReportBand detail = documentLine();
    detail.at.height = 0;
    for (ReportControl &c : detail.controls)
        c.hidden = true;
    detail.hidden = true;
    return detail;
}

// The outstanding total and the four buckets in the summary's columns.
void addSummaryColumns(std::vector<ReportControl> &out, int y, int firstValue, const char *outstanding,
                       const char *period)
{
    for (int i = 0; i < 5; ++i)
        out.push_back(amount(firstValue + i, kSummaryColumns[i], y,
                             i == 0 ? std::string(outstanding) : std::string(period) + std::to_string(i),
                             kSummaryWidth));
}

} // namespace

ReportDef summaryAgedLayout()
{
    ReportDef d = reportPage("SummaryAPAgedReport", kVendorBreak);
    // Column headings under the header's rule, the age headings right-aligned
    // over their amounts' right edges, each in its column's whole width so a
    // heading longer than the design's still ends there.
    std::vector<ReportControl> &header = d.bands[0].controls;
    header.push_back(text(2844, kHeaderCaptions, "Total"));
    const char *const headings[4] = {"< 30 Days", "31-60 Days", "61-90 Days", "> 90 Days"};
    for (int i = 0; i < 4; ++i) {
        ReportControl h = text(kSummaryColumns[i + 1], kHeaderCaptions, headings[i]);
        h.feq = aged::Heading1 + i;
        h.at.width = kSummaryWidth;
        h.align = ReportAlign::Right;
        header.push_back(h);
    }
    header.push_back(rule(kHeaderCaptionRule));

    std::vector<ReportControl> line = {
        styled(field(aged::FooterName, 229, 10, 1900, "CUS:NAME", "@s30"), 0, ReportFont::Bold)};
    addSummaryColumns(line, 10, aged::Outstanding, "TotalOutstanding", "Period");
    ReportControl label = styled(text(229, 125, "Total Amount Outstanding"), 10, 0);
    std::vector<ReportControl> totals = {rule(42), label};
    addSummaryColumns(totals, 125, aged::GrandOutstanding, "GrandTotalOutstanding", "GrandTotalPeriod");

    d.bands.push_back(outerHeader());
    d.bands.push_back(hiddenDocumentLine());
    d.bands.push_back(band("?VENDORTOTAL", BandKind::GroupFooter, kInnerGroup, 167, line));
    d.bands.push_back(band("?GRANDTOTAL", BandKind::GroupFooter, kOuterGroup, 500, totals));
    return d;
}

ReportDef detailAgedLayout()
{
    ReportDef d = reportPage("DetailAPAgedReport", kVendorBreak);
    std::vector<ReportControl> header = vendorHeading(0);
    addColumnRules(header, 250);

    std::vector<ReportControl> footer = {
        rule(10),
        styled(field(aged::FooterName, 500, 52, 2000, "CUS:NAME", "@s30"), 0, ReportFont::Bold),
        text(2583, 52, "Tel:"),
        styled(field(aged::Telephone, 2823, 52, 1500, "CUS:TELEPHONE", "@s20"), 0, ReportFont::Bold),
        text(4375, 52, "Contact:"),
        styled(field(aged::Contact, 4875, 52, 2000, "CUS:CONTACT", "@s20"), 0, ReportFont::Bold)};
    addAgeBox(footer, 260, aged::Heading1, aged::Outstanding, "TotalOutstanding", "Period");

    ReportControl label = styled(text(229, 100, "Total Amount Outstanding"), 18, ReportFont::Bold);
    label.at.height = 300;
    std::vector<ReportControl> totals = {label};
    addAgeBox(totals, 450, aged::GrandHeading1, aged::GrandOutstanding, "GrandTotalOutstanding", "GrandTotalPeriod");

    d.bands.push_back(outerHeader());
    d.bands.push_back(band("?VENDORHEADER", BandKind::GroupHeader, kInnerGroup, 550, header));
    d.bands.push_back(documentLine());
    d.bands.push_back(band("?VENDORTOTAL", BandKind::GroupFooter, kInnerGroup, 800, footer));
    d.bands.push_back(band("?GRANDTOTAL", BandKind::GroupFooter, kOuterGroup, 1000, totals));
    return d;
}

ReportDef vendorStatementsLayout()
{
    ReportDef d = reportPage("VendorStatements", kVendorBreak);
    // The letterhead: no title, the address column at the right.
    std::vector<ReportControl> &header = d.bands[0].controls;
    std::erase_if(header, [](const ReportControl &c) { return c.use == "ReportTitle" || c.use == "ReportSubTitle"; });
    // The column reaches the page's right edge, so a full address line of
    // thirty characters fits in its bold face; the header's rule and the
    // body move down under the last line.
    constexpr int kAddressX = 4700, kLine = 180;
    int y = 520;
    for (int i = 1; i <= 5; ++i, y += kLine)
        header.push_back(styled(field(0, kAddressX, y, kPageWidth - kAddressX, "CEN:ADDRESS" + std::to_string(i),
                                      "@s30"),
                                10, ReportFont::Bold));
    header.push_back(text(kAddressX, y, "Tel:"));
    header.push_back(styled(field(0, kAddressX + 350, y, 1450, "CEN:TELEPHONE", "@s20"), 0, ReportFont::Bold));
    y += kLine;
    header.push_back(text(kAddressX, y, "Fax:"));
    header.push_back(styled(field(0, kAddressX + 350, y, 1450, "CEN:FAX", "@s20"), 0, ReportFont::Bold));
    setHeaderRule(d, y + kLine + 20);

    // The vendor's header: code, name and address on the left, the
    // statement date on the right, then the column headings.
    std::vector<ReportControl> vendor = vendorHeading(0);
    vendor.push_back(text(4458, 10, "Statement Date:"));
    vendor.push_back(styled(field(aged::StatementDate, 5344, 10, 800, "StatementDate", "@d17b"), 0, ReportFont::Bold));
    const char *const address[5] = {"CUS:ADDRESS1", "CUS:ADDRESS2", "CUS:ADDRESS3", "CUS:ADDRESS4", "CUS:ZIP"};
    for (int i = 0; i < 5; ++i)
        vendor.push_back(field(aged::Address1 + i, kVendorNameX, 260 + i * 167, 3000, address[i], "@s30"));
    addColumnRules(vendor, 1135);
    ReportBand vendorHeader = band("?VENDORHEADER", BandKind::GroupHeader, kInnerGroup, 1435, vendor);
    vendorHeader.pageBefore = true;

    std::vector<ReportControl> footer = {rule(10)};
    addAgeBox(footer, 100, 0, aged::Outstanding, "TotalOutstanding", "Period");

    d.bands.push_back(vendorHeader);
    d.bands.push_back(documentLine());
    d.bands.push_back(band("?VENDORTOTAL", BandKind::GroupFooter, kInnerGroup, 610, footer));
    return d;
}

namespace {

using T = ControlType;

ControlDef rangePrompt(const char *label, int y) { return {.type = T::Prompt, .text = label, .at = {8, y + 1, 70, 10}}; }

ControlDef rangeEntry(const char *use, const char *picture, const char *tip, int y)
{
    return {.type = T::Entry, .feq = std::string("?") + use, .at = {82, y, 64, 10}, .picture = picture, .use = use,
            .tip = tip, .msg = tip};
}

ControlDef lookupButton(const char *feq, int y)
{
    return {.type = T::Button, .feq = feq, .at = {150, y - 1, 12, 12}, .icon = "SEARCH.ICO"};
}

const WindowDefRegistration statementRange(kStatementRangeModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "Input Date And Vendor Range",
    .at = {0, 0, 229, 96},
    .icon = "TEVOACC.ICO",
    .help = "~GenericRange",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        rangePrompt("Statement Date:", 10),
        rangeEntry("StatementDate", "@d17b", "AR Statement Date", 10),
        rangePrompt("From Vendor Code:", 28),
        rangeEntry("FromCustomerCode", "@s10", "Beginning Customer Code", 28),
        lookupButton("?LookupFromCustomerCode", 28),
        rangePrompt("To Vendor Code:", 46),
        rangeEntry("ToCustomerCode", "@s10", "Ending Customer Code", 46),
        lookupButton("?LookupToCustomerCode", 46),
        {.type = T::Button, .feq = "?Continue", .text = "Continue", .at = {65, 72, 45, 14}},
        {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {118, 72, 45, 14}},
    },
});

} // namespace

} // namespace tevo
