// The definitions of tevopays: the AP-to-GL proof reports on the common
// report page, and the window of the AP-to-GL period range. Positions of
// reports are thousandths of an inch from their band's top left; windows
// are in dialog units.
#include <string>

#include "payables/report_layouts.h"
#include "dictionary/report_parts.h"
#include "runtime/windows/windef.h"

namespace tevo {

using namespace report_parts;

namespace {

// The columns of the proof reports from "Debit" on.
std::vector<ReportControl> amountHeadings(int y)
{
    return {text(2385, y, "Debit"), text(3219, y, "Credit"), text(3792, y, "GL Account"), text(4542, y, "Dept."),
            text(4958, y, "Description")};
}

// The account, department and description columns of a row or a group.
void accountColumns(std::vector<ReportControl> &out)
{
    out.push_back(field(apgl::Account, 3865, 10, 573, "ARN:ACCOUNTNUMBER", "@n_8B", ReportAlign::Right));
    out.push_back(field(apgl::Department, 4594, 10, 300, "ARN:DEPARTMENT", "@s3"));
    out.push_back(field(apgl::Description, 4948, 10, 2052, "COA:DESCRIPTION", "@s30"));
}

// The grand totals both proof reports end with, and under them what of the
// documents the rows leave out of the ledger.
ReportBand totalPosted()
{
    ReportControl label = text(292, 125, "Total Posted");
    label.font.style = ReportFont::Bold;
    ReportControl discounts = field(apgl::DiscountsNotPosted, 292, 320, 6708, "DiscountsNotPosted", "");
    discounts.multiLine = discounts.resize = true;
    return band("?GRANDTOTAL", BandKind::GroupFooter, kOuterGroup, 500,
                {rule(42), label, sum(apgl::TotalDebit, 1813, 125, "DebitAmount", TotalReset::Never),
                 sum(apgl::TotalCredit, 2760, 125, "CreditAmount", TotalReset::Never), discounts});
}

} // namespace

ReportDef apglPostingDetailLayout()
{
    ReportDef d = reportPage("APGLPostingDetailReport", "ARN:INVOICENUMBER");
    std::vector<ReportControl> headings = {rule(54), rule(270), text(42, 73, "Transaction#"), text(854, 73, "Date"),
                                           text(1458, 73, "Type")};
    for (ReportControl &c : amountHeadings(73))
        headings.push_back(c);
    std::vector<ReportControl> row = {
        field(apgl::InvoiceNumber, 73, 10, 677, "ARN:INVOICENUMBER", "@n_8b", ReportAlign::Right),
        field(apgl::Date, 865, 10, 573, "ARN:TRANSACTIONDATE", "@d17b"),
        field(apgl::Type, 1469, 10, 300, "ARN:TRANSACTIONTYPE", "@s3"),
        field(apgl::Debit, 1813, 10, 1000, "DebitAmount", kAmount, ReportAlign::Decimal),
        field(apgl::Credit, 2760, 10, 1000, "CreditAmount", kAmount, ReportAlign::Decimal),
    };
    accountColumns(row);
    d.bands.push_back(band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 52));
    d.bands.push_back(band("?HEADINGS", BandKind::GroupHeader, kInnerGroup, 333, headings));
    d.bands.push_back(band("?DETAIL", BandKind::Detail, kInnerGroup, 167, row));
    d.bands.push_back(band("?GROUPEND", BandKind::GroupFooter, kInnerGroup, 146, {rule(10)}));
    d.bands.push_back(totalPosted());
    return d;
}

ReportDef apglPostingSummaryLayout()
{
    ReportDef d = reportPage("APGLPostingSummaryReport", "AccountDepartment");
    for (ReportControl &c : amountHeadings(kHeaderCaptions))
        d.bands[0].controls.push_back(c);
    d.bands[0].controls.push_back(rule(kHeaderCaptionRule));
    std::vector<ReportControl> hiddenRow = {field(0, 1813, 10, 1000, "DebitAmount", kAmount),
                                            field(0, 2760, 10, 1000, "CreditAmount", kAmount)};
    for (ReportControl &c : hiddenRow)
        c.hidden = true;
    ReportBand detail = band("?DETAIL", BandKind::Detail, kInnerGroup, 0, hiddenRow);
    detail.hidden = true;
    // An account's line leaves the side it has nothing on blank, as a
    // row of the detail report does.
    std::vector<ReportControl> line = {sum(apgl::TotalDebit, 1813, 10, "DebitAmount", TotalReset::Group),
                                       sum(apgl::TotalCredit, 2760, 10, "CreditAmount", TotalReset::Group)};
    for (ReportControl &c : line)
        c.picture = kAmount;
    accountColumns(line);
    d.bands.push_back(band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 52));
    d.bands.push_back(detail);
    d.bands.push_back(band("?ACCOUNTTOTAL", BandKind::GroupFooter, kInnerGroup, 146, line));
    d.bands.push_back(totalPosted());
    return d;
}

namespace {

using T = ControlType;

const WindowDefRegistration postingRange(kPostingRangeModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "AP to GL Period Range",
    .at = {0, 0, 190, 62},
    .icon = "TEVOACC.ICO",
    .help = "~APGLPostingRange",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = T::Check, .feq = "?AllPeriods", .text = "Post &All Unposted Transactions", .at = {8, 6, 150, 10},
         .use = "AllPeriods"},
        {.type = T::Prompt, .feq = "?GLPostingPeriod:Prompt", .text = "Post &Transactions relating to AP Period:",
         .at = {8, 22, 140, 10}},
        {.type = T::Spin, .feq = "?GLPostingPeriod", .at = {150, 21, 30, 10}, .picture = "@n3",
         .use = "GLPostingPeriod", .low = 1, .high = 13},
        {.type = T::Button, .feq = "?Continue", .text = "C&ontinue", .at = {48, 40, 45, 14},
         .flags = attr::Default, .icon = "OK.ICO"},
        {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {97, 40, 45, 14}, .icon = "CANCEL.ICO"},
    },
});

} // namespace

} // namespace tevo
