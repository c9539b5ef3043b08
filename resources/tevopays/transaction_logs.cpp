// The definitions of the transaction logs and the due-date reports: their
// layouts on the common page (thousandths of an inch from each band's top
// left) and the window of PurchaseTransactionRange (dialog units).
#include <string>
#include <vector>

#include "payables/report_layouts.h"
#include "dictionary/report_parts.h"
#include "runtime/windows/windef.h"

namespace tevo {

using namespace report_parts;

namespace {

ReportControl bold(ReportControl c, int size)
{
    c.font.style = ReportFont::Bold;
    c.font.size = size;
    return c;
}

// The head of each date's group: two rules and the headings between them.
ReportBand dateHeadings(std::vector<ReportControl> headings)
{
    headings.insert(headings.begin(), {rule(354), rule(573)});
    return band("?DATEHEADER", BandKind::GroupHeader, kInnerGroup, 615, std::move(headings));
}

// The report's end: a rule, a bold label and the run's total.
ReportBand runTotal(int ruleY, const char *label, int labelX, int labelY, ReportControl total)
{
    return band("?GRANDTOTAL", BandKind::GroupFooter, kOuterGroup, 500,
                {rule(ruleY), bold(text(labelX, labelY, label), 10), std::move(total)});
}

// A document's line: its first four columns, numbered from `first` on (its
// number, its date, document or due date, its type and its signed total),
// then `rest`. The date's box ends where a box of 531 from `dateX` would,
// and starts far enough left to hold a whole date.
ReportBand documentLine(int first, const char *date, int dateX, std::vector<ReportControl> rest)
{
    rest.insert(rest.begin(), {field(first, 10, 10, 552, "TRN:INVOICENUMBER", "@n_8b", ReportAlign::Right),
                               field(first + 1, dateX - 50, 10, 581, date, "@d17b", ReportAlign::Right),
                               field(first + 2, 1198, 10, 125, "TRN:TYPE", "@s1"),
                               field(first + 3, 1354, 10, 1000, "TransactionTotal", kAmount, ReportAlign::Decimal)});
    return band("?DETAIL", BandKind::Detail, kInnerGroup, 167, std::move(rest));
}

// Opens every layout: the outer group's header.
void openBands(ReportDef &d) { d.bands.push_back(band("?OUTERHEADER", BandKind::GroupHeader, kOuterGroup, 52)); }

} // namespace

ReportDef transactionLogLayout(std::string_view name, const std::array<std::string_view, 4> &headings)
{
    ReportDef d = reportPage(name, "TRN:DATE");
    openBands(d);
    d.bands.push_back(dateHeadings({text(125, 417, std::string(headings[0])), text(719, 417, "Date"),
                                    text(1531, 417, std::string(headings[1])),
                                    text(2375, 417, std::string(headings[2])),
                                    text(3211, 417, std::string(headings[3])), text(5135, 417, "Description")}));
    // The name stands a little right of its place in the design, so a code
    // of ten capitals ends before it.
    d.bands.push_back(documentLine(
        translog::InvoiceNumber, "TRN:DATE", 635,
        {field(translog::Code, 2385, 10, 795, "CUS:CODE", "@s10"),
         field(translog::Name, 3200, 10, 1860, "CUS:NAME", "@s30"),
         field(translog::Description, 5083, 10, 1917, "TRN:DESCRIPTION", "@s30")}));
    d.bands.push_back(band("?DATETOTAL", BandKind::GroupFooter, kInnerGroup, 323,
                           {rule(10), sum(translog::DayTotal, 1354, 63, "TransactionTotal", TotalReset::Group)}));
    d.bands.push_back(runTotal(31, "Total for period", 104, 94,
                               bold(sum(translog::PeriodTotal, 1354, 104, "TransactionTotal", TotalReset::Never), 8)));
    return d;
}

ReportDef dueDateLayout()
{
    ReportDef d = reportPage(kDueDateModule, "TRN:DUEDATE");
    openBands(d);
    d.bands.push_back(dateHeadings({text(125, 417, "Invoice#"), text(719, 417, "Due Date"),
                                    text(1531, 417, "Invoice Total"), text(2688, 417, "Balance"),
                                    text(3583, 417, "Vendor Ref."), text(4625, 417, "Order#"),
                                    text(5135, 417, "Description")}));
    d.bands.push_back(documentLine(
        duedate::InvoiceNumber, "TRN:DUEDATE", 625,
        {field(duedate::Balance, 2281, 10, 1000, "TransactionBalance", kAmount, ReportAlign::Decimal),
         field(duedate::Reference, 3594, 10, 865, "TRN:CUSTOMERREFERENCE", "@s15"),
         field(duedate::OrderNumber, 4458, 10, 531, "TRN:SALESORDERNO", "@n_8b", ReportAlign::Right),
         field(duedate::Description, 5083, 10, 1917, "TRN:DESCRIPTION", "@s30")}));
    d.bands.push_back(band("?DATETOTAL", BandKind::GroupFooter, kInnerGroup, 500,
                           {rule(10), sum(duedate::DateBalance, 2281, 104, "TransactionBalance", TotalReset::Group)}));
    d.bands.push_back(runTotal(42, "Total Due", 719, 146,
                               sum(duedate::TotalDue, 2281, 156, "TransactionBalance", TotalReset::Never)));
    return d;
}

ReportDef dueDateSummaryLayout()
{
    ReportDef d = reportPage(kDueDateSummaryModule, "TRN:DUEDATE");
    // The headings stand further under the rule than other reports' and
    // their rule further down: the header keeps the room for both.
    setHeaderRule(d, kHeaderRule, 285);
    std::vector<ReportControl> &header = d.bands[0].controls;
    constexpr int y = kHeaderRule + 56;
    for (ReportControl c : {text(885, y, "Due Date"), text(1656, y, "Number of Invoices"),
                            text(3365, y, "Amount Due"), rule(kHeaderRule + 275)})
        header.push_back(std::move(c));
    openBands(d);
    d.bands.push_back(band("?DATEHEADER", BandKind::GroupHeader, kInnerGroup, 0));
    ReportControl balance = field(0, 2281, 0, 1000, "TransactionBalance", kAmount);
    balance.hidden = true;
    ReportBand detail = band("?DETAIL", BandKind::Detail, kInnerGroup, 0, {balance});
    detail.hidden = true;
    d.bands.push_back(detail);
    ReportControl count = field(duedate::Count, 2094, 10, 500, "TransactionBalance", "@n-_8b", ReportAlign::Right);
    count.total = TotalKind::Count;
    count.reset = TotalReset::Group;
    d.bands.push_back(band("?DATETOTAL", BandKind::GroupFooter, kInnerGroup, 188,
                           {field(duedate::GroupDate, 948, 10, 700, "TRN:DUEDATE", "@d17b"), count,
                            sum(duedate::DateBalance, 3104, 10, "TransactionBalance", TotalReset::Group)}));
    d.bands.push_back(runTotal(42, "Total Due", 719, 146,
                               sum(duedate::TotalDue, 3104, 156, "TransactionBalance", TotalReset::Never)));
    return d;
}

namespace {

using T = ControlType;

ControlDef columnLabel(std::string feq, std::string text, int x)
{
    return {.type = T::String, .feq = std::move(feq), .text = std::move(text), .at = {x, 16, 0, 10},
            .font = {"Arial", 8, kNoColor, 700}};
}

ControlDef rangeEntry(std::string_view feq, std::string use, const char *picture, int x, int y, int width,
                      std::string msg)
{
    return {.type = T::Entry, .feq = std::string(feq), .at = {x, y, width, 10}, .picture = picture,
            .use = std::move(use), .tip = msg, .msg = msg};
}

ControlDef lookupButton(std::string_view feq, int x)
{
    return {.type = T::Button, .feq = std::string(feq), .at = {x, 31, 12, 12}, .tip = "Select a vendor",
            .icon = "SEARCH.ICO"};
}

const WindowDefRegistration transactionRange(kTransactionRangeModule, {
    .label = std::string(kPlainWindowLabel),
    .caption = "Transaction Range",
    .at = {0, 0, 267, 108},
    .icon = "TEVOACC.ICO",
    .help = "~TransactionRange",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        columnLabel("?FromColumn", "&From", 107),
        columnLabel("?ToColumn", "&To", 189),
        {.type = T::Prompt, .feq = "?FromCustomerCode:Prompt", .text = "&Vendor Code:", .at = {23, 31, 70, 10}},
        rangeEntry(transactionrange::FromCode, "FromCustomerCode", "@s10", 101, 31, 48, "Beginning Customer Code"),
        lookupButton(transactionrange::FromLookup, 151),
        rangeEntry(transactionrange::ToCode, "ToCustomerCode", "@s10", 179, 31, 50, "Ending Customer Code"),
        lookupButton(transactionrange::ToLookup, 231),
        {.type = T::Prompt, .feq = "?FromDate:Prompt", .text = "&Transaction Date:", .at = {23, 51, 70, 10}},
        rangeEntry(transactionrange::FromDate, "FromDate", "@d17b", 101, 50, 48, "From Date"),
        rangeEntry(transactionrange::ToDate, "ToDate", "@d17b", 179, 50, 50, "To Date"),
        {.type = T::Button, .feq = "?Continue", .text = "C&ontinue", .at = {95, 76, 53, 14},
         .flags = attr::Default, .icon = "OK.ICO"},
        {.type = T::Button, .feq = "?Cancel", .text = "&Cancel", .at = {174, 78, 53, 14}, .icon = "CANCEL.ICO"},
    },
});

} // namespace

} // namespace tevo
