// A sample report over a small invoice list, shared by the report tests and
// the report benchmark: a page header with a logo, the company name, title,
// subtitle and print stamp; a page footer with the page number; an outer
// group on a constant with the grand totals; groups by vendor and by date
// with headings and subtotals; a detail band, a hidden detail band still
// counted, and a memo band that wraps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/reports/engine.h"
#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"

namespace tevo::sample {

// Control numbers the tests look for.
enum Feq {
    // Numbers run on from each explicit value, so LogoFeq to PageNoFeq are 1 to 7.
    LogoFeq = 1, CompanyFeq, TitleFeq, SubTitleFeq, PrintedFeq, PageLabelFeq, PageNoFeq,
    VendorCodeFeq = 20, VendorNameFeq, DateFeq = 30,
    // The order of the first four matters: invoiceColumns() numbers its columns by offset, so base
    // 40 gives 40 for the number, 41 for the date, 42 for the description and 43 for the amount.
    NumberFeq = 40, DetailDateFeq, DescriptionFeq, AmountFeq, MemoFeq,
    DayTotalFeq = 50, DayCountFeq, VendorTotalFeq = 60, VendorFooterNameFeq, VendorCountFeq,
    GrandTotalFeq = 70, GrandCountFeq, GrandAverageFeq,
};

#pragma pack(push, 1)
// The record buffer the bound INV: names read from. Packing to one byte leaves no padding between
// the fields; invoiceLayout() describes the same members and has to change with them.
struct Invoice {
    String<10> VENDOR;
    std::int32_t DATE = 0;
    std::int32_t NUMBER = 0;
    String<30> DESCRIPTION;
    DecimalField<7, 2> AMOUNT;
};
#pragma pack(pop)

// Ties each Invoice member to the label the report knows it by. The same strings appear as control
// uses and group breaks in reportDef() and total(), so a renamed label must be changed there too.
inline RecordLayout invoiceLayout()
{
    return layoutOf<Invoice>("Invoice", "INV", {
        field("INV:VENDOR", &Invoice::VENDOR),
        field("INV:DATE", &Invoice::DATE),
        field("INV:NUMBER", &Invoice::NUMBER),
        field("INV:DESCRIPTION", &Invoice::DESCRIPTION),
        field("INV:AMOUNT", &Invoice::AMOUNT),
    });
}

// Input for one printed line. Run::run() copies the invoice fields into its record, while
// vendorName and memo, which Invoice does not have, reach the report through callbacks.
struct Row {
    std::string vendor, vendorName;
    Date date = 0;
    int number = 0;
    std::string description;
    Decimal amount;
    std::string memo;
    bool hidden = false;     // printed through the hidden band
};

// A control that shows the value bound to the name in `use`, formatted by `picture`. Page numbers
// and counts pass an empty `use`, as their value comes from `special` or `total` instead.
inline ReportControl text(int feq, ReportRect at, std::string use, std::string picture = {},
                          ReportAlign align = ReportAlign::Left, int indent = 0, ReportFont font = {})
{
    ReportControl c;
    c.feq = feq;
    c.at = at;
    c.use = std::move(use);
    c.picture = std::move(picture);
    c.align = align;
    c.indent = indent;
    c.font = std::move(font);
    return c;
}

// A control with fixed wording. It takes no control number; a caller that needs to find the label
// later sets feq itself, as reportDef() does for "Page:".
inline ReportControl label(std::string s, ReportRect at, ReportAlign align = ReportAlign::Left,
                           ReportFont font = {})
{
    ReportControl c;
    c.at = at;
    c.text = std::move(s);
    c.align = align;
    c.font = std::move(font);
    return c;
}

inline ReportControl rule(ReportRect at, int width = 0)
{
    ReportControl c;
    c.kind = ReportControlKind::Line;
    c.at = at;
    c.lineWidth = width;
    return c;
}

// A text control turned into a running total. Every kind except Count reads INV:AMOUNT; Count
// needs no value, so its name stays empty.
inline ReportControl total(int feq, TotalKind kind, TotalReset reset, ReportRect at,
                           std::string picture, ReportAlign align = ReportAlign::Decimal)
{
    // The indent of 250 matches the one in the amount column. With the same left edge and width
    // (4500, 1500), a sum's decimal point then falls under those of the amounts.
    ReportControl c = text(feq, at, kind == TotalKind::Count ? "" : "INV:AMOUNT", std::move(picture),
                           align, align == ReportAlign::Decimal ? 250 : 0);
    c.total = kind;
    c.reset = reset;
    // Both detail bands feed the total, so invoices sent through the hidden one are included.
    // ?MEMO is left out, otherwise an invoice with a memo would count twice.
    c.tally = {"?DETAIL", "?HIDDEN"};
    return c;
}

// The invoice columns: number, date, description, amount.
inline std::vector<ReportControl> invoiceColumns(int feqBase)
{
    // The left edges 700, 1600 and 4500 repeat those of the headings in ?VENDORHEADER, so a column
    // moved here has to be moved there as well.
    return {
        text(feqBase, {10, 0, 600, 167}, "INV:NUMBER", "@n_8b", ReportAlign::Right),
        text(feqBase + 1, {700, 0, 800, 167}, "INV:DATE", "@d17b"),
        text(feqBase + 2, {1600, 0, 2800, 167}, "INV:DESCRIPTION", "@s30"),
        text(feqBase + 3, {4500, 0, 1500, 167}, "INV:AMOUNT", "@n-15.2b", ReportAlign::Decimal, 250),
    };
}

inline ReportDef reportDef()
{
    const ReportFont bold8{"", 0, ReportFont::Bold, kReportNoColor};
    ReportDef def;
    def.name = "SampleInvoiceReport";
    // The body fills the space between the page bands: the header ends at 500 + 2500 = 3000, and
    // 3000 + 7500 = 10500 is where the footer starts. Changing the height of one means changing
    // the others.
    def.body = {500, 3000, 7000, 7500};

    ReportControl logo;
    logo.feq = LogoFeq;
    logo.kind = ReportControlKind::Image;
    logo.at = {83, 63, 0, 1400};
    logo.text = "LOGO.GIF";

    ReportControl memo = text(MemoFeq, {1600, 0, 2800, 167}, "Memo");
    memo.multiLine = true;
    memo.resize = true;

    // Built ahead of the band list because these controls need fields that label() and text() do
    // not take.
    ReportControl pageLabel = label("Page:", {6104, 52, 0, 0});
    pageLabel.feq = PageLabelFeq;
    ReportControl pageNo = text(PageNoFeq, {6469, 52, 0, 0}, "", "@n_4b");
    pageNo.special = ReportSpecial::PageNumber;

    // Each entry gives a name, the value whose change breaks the group, and the enclosing group.
    // Run binds Constant to a fixed 0, so the outer group never breaks between rows and its footer
    // can carry the grand totals.
    def.groups = {
        {"report", "Constant", ""},
        {"vendor", "INV:VENDOR", "report"},
        {"date", "INV:DATE", "vendor"},
    };
    // The fourth value of a band names its group, empty for form and page bands. ?HIDDEN repeats
    // the columns of ?DETAIL with numbers 100 higher (140 to 143), so the two can be told apart.
    // Day and vendor totals reset by group; the grand totals never do.
    def.bands = {
        {"?FORM", BandKind::Form, {500, 500, 7000, 10000}, "", false, false, false, {}, {}},
        {"?PAGEHEADER", BandKind::PageHeader, {500, 500, 7000, 2500}, "", false, false, false, {},
         {
             logo,
             text(CompanyFeq, {1563, 21, 5313, 417}, "CEN:USERNAME", "", ReportAlign::Center, 0,
                  {"Arial", 24, ReportFont::Bold, kReportNoColor}),
             text(TitleFeq, {1583, 479, 5271, 208}, "ReportTitle", "", ReportAlign::Center, 0,
                  {"Arial", 10, ReportFont::Bold, kReportNoColor}),
             text(SubTitleFeq, {1583, 667, 5271, 208}, "ReportSubTitle", "", ReportAlign::Center, 0,
                  {"Arial", 8, ReportFont::Bold, kReportNoColor}),
             rule({0, 2290, 7000, 0}),
         }},
        {"?PAGEFOOTER", BandKind::PageFooter, {500, 10500, 7000, 500}, "", false, false, false, {},
         {
             rule({0, 10, 7000, 0}),
             text(PrintedFeq, {250, 52, 0, 0}, "PrintTimeDate", "@s40"),
             pageLabel,
             pageNo,
         }},
        {"?VENDORHEADER", BandKind::GroupHeader, {0, 0, 7000, 521}, "vendor", false, false, false, {},
         {
             text(VendorCodeFeq, {0, 0, 1100, 208}, "INV:VENDOR", "@s10", ReportAlign::Left, 0,
                  {"", 10, ReportFont::Bold, kReportNoColor}),
             text(VendorNameFeq, {1200, 0, 4000, 208}, "VendorName", "@s30", ReportAlign::Left, 0,
                  {"", 10, ReportFont::Bold, kReportNoColor}),
             label("Invoice#", {10, 250, 600, 167}, ReportAlign::Right, bold8),
             label("Date", {700, 250, 800, 167}, ReportAlign::Left, bold8),
             label("Description", {1600, 250, 2800, 167}, ReportAlign::Left, bold8),
             label("Amount", {4500, 250, 1500, 167}, ReportAlign::Right, bold8),
             rule({0, 480, 7000, 0}),
         }},
        {"?DATEHEADER", BandKind::GroupHeader, {0, 0, 7000, 167}, "date", false, false, false, bold8,
         {text(DateFeq, {700, 0, 800, 167}, "INV:DATE", "@d17b")}},
        {"?DETAIL", BandKind::Detail, {0, 0, 7000, 167}, "date", false, false, false, {},
         invoiceColumns(NumberFeq)},
        {"?HIDDEN", BandKind::Detail, {0, 0, 7000, 167}, "date", false, false, false, {},
         invoiceColumns(NumberFeq + 100)},
        {"?MEMO", BandKind::Detail, {0, 0, 7000, 167}, "date", false, false, false, {}, {memo}},
        {"?DATEFOOTER", BandKind::GroupFooter, {0, 0, 7000, 208}, "date", false, false, false, {},
         {
             label("Day total", {1600, 0, 0, 0}),
             total(DayCountFeq, TotalKind::Count, TotalReset::Group, {3800, 0, 500, 167}, "@n3",
                   ReportAlign::Right),
             total(DayTotalFeq, TotalKind::Sum, TotalReset::Group, {4500, 0, 1500, 167}, "@n-15.2b"),
         }},
        {"?VENDORFOOTER", BandKind::GroupFooter, {0, 0, 7000, 333}, "vendor", false, false, false, {},
         {
             rule({4500, 20, 1500, 0}),
             label("Total for", {1600, 50, 0, 0}, ReportAlign::Left, bold8),
             text(VendorFooterNameFeq, {2300, 50, 1400, 167}, "VendorName", "@s20"),
             total(VendorCountFeq, TotalKind::Count, TotalReset::Group, {3800, 50, 500, 167}, "@n3",
                   ReportAlign::Right),
             total(VendorTotalFeq, TotalKind::Sum, TotalReset::Group, {4500, 50, 1500, 167},
                   "@n-15.2b"),
         }},
        {"?REPORTFOOTER", BandKind::GroupFooter, {0, 0, 7000, 400}, "report", false, false, false,
         {"", 10, ReportFont::Bold, kReportNoColor},
         {
             rule({0, 20, 7000, 0}, 20),
             label("Grand Total", {100, 100, 0, 0}),
             total(GrandCountFeq, TotalKind::Count, TotalReset::Never, {3800, 100, 500, 208}, "@n3",
                   ReportAlign::Right),
             total(GrandTotalFeq, TotalKind::Sum, TotalReset::Never, {4500, 100, 1500, 208},
                   "@n-15.2b"),
             total(GrandAverageFeq, TotalKind::Average, TotalReset::Never, {6000, 100, 1000, 208},
                   "@n-12.2b", ReportAlign::Right),
         }},
    };
    return def;
}

// An exact amount from a whole number of cents: cents(-12345) is -123.45.
inline Decimal cents(long long c)
{
    return Decimal::fromScaled(c, 2);
}

// Three vendors, six dates, 48 invoices: two of them through the hidden
// band, one with a memo long enough to wrap.
inline std::vector<Row> rows()
{
    struct Vendor {
        const char *code, *name;
        std::vector<std::pair<Date, int>> days;   // date, invoices that day
    };
    // Rows of one vendor, and of one date within it, must stay together, since groups break on a
    // change of value. The counts add up to 14 + 20 + 14 = 48.
    const std::vector<Vendor> vendors = {
        {"ACME", "Acme Hardware", {{DATE(3, 3, 2025), 6}, {DATE(3, 10, 2025), 8}}},
        {"BOLTS", "Bolts and Nuts Co", {{DATE(3, 4, 2025), 5}, {DATE(3, 5, 2025), 9}, {DATE(3, 12, 2025), 6}}},
        {"CRANE", "Crane Hire", {{DATE(3, 7, 2025), 14}}},
    };
    std::vector<Row> out;
    // Counts on across days and vendors, so the row at index i has number 1001 + i.
    int number = 1001;
    for (const Vendor &v : vendors)
        for (const auto &[date, count] : v.days)
            for (int i = 0; i < count; ++i, ++number) {
                // The amount depends on the number alone, so every run gives the same totals. For
                // 1001 both the remainder by 7 is 0 and the one by 3 is 2: 1000 + 0 + 26 cents, or
                // 10.26. The largest possible is 163.26.
                Row r{v.code, v.name, date, number, "Parts order " + std::to_string(number),
                      cents(1000 + (number % 7) * 2550 + (number % 3) * 13), {}, false};
                out.push_back(std::move(r));
            }
    // Index 3 is invoice 1004, ACME on March 3. These fixed indexes depend on the day counts
    // above.
    out[3].memo = "Delivered in two parts; the second part follows after the holidays and is "
                  "billed on its own when it arrives.";
    // Invoice 1010, ACME on March 10.
    out[9].hidden = true;
    // Invoice 1031, BOLTS on March 12; its negative amount lowers the sums although its line is
    // not shown.
    out[30].hidden = true;
    out[30].amount = cents(-12345);
    return out;
}

// One run of the sample report over `data`: binds the names, prints each row
// (memo band after a row with a memo), closes the report.
class Run {
public:
    // Binds every name the definition uses before anything prints. The callbacks hold `this` and
    // the field bindings are made from the address of `record`, so a Run has to stay where it was
    // constructed.
    explicit Run(const ReportMeasurer &m, ReportDef def = reportDef())
        : report(std::move(def), m), layout(invoiceLayout())
    {
        report.bindValue("CEN:USERNAME", "Harbour Supplies Ltd");
        report.bindValue("ReportTitle", "Invoices by Vendor");
        report.bindValue("ReportSubTitle", "March 2025");
        // A fixed moment rather than the clock, so the print stamp is the same in each run.
        report.bindValue("PrintTimeDate", printedAtText(DATE(3, 14, 2025), TIME(9, 30)));
        report.bindValue("Constant", 0);
        // Bound as callbacks because these strings change from row to row, unlike the fixed values
        // above.
        report.bind("VendorName", [this] { return Value(vendorName); });
        report.bind("Memo", [this] { return Value(memo); });
        // Goes through the layout, so a field added to invoiceLayout() is bound under its label
        // without a change here.
        for (int i = 0; i < layout.count(); ++i)
            report.bind(layout.field(i).label, fieldAt(layout, &record, i));
        report.setBandHidden("?HIDDEN", true);
    }

    PageModel run(const std::vector<Row> &data)
    {
        for (const Row &r : data) {
            // Every field is set before print(), including an empty memo, so nothing of the
            // previous row carries over.
            record.VENDOR = r.vendor;
            record.DATE = r.date;
            record.NUMBER = r.number;
            record.DESCRIPTION = r.description;
            record.AMOUNT = r.amount;
            vendorName = r.vendorName;
            memo = r.memo;
            // A hidden row is still printed, through its own band, because printing is what lets
            // the totals tally it.
            report.print(r.hidden ? "?HIDDEN" : "?DETAIL");
            if (!r.memo.empty())
                report.print("?MEMO");
        }
        return report.close();
    }

    // Public, so a test can reach the report and its bound data before or after run().
    Report report;
    RecordLayout layout;
    Invoice record;
    std::string vendorName, memo;
};

} // namespace tevo::sample
