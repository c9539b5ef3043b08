// The windows of a purchase document: the invoice form (a "General" tab
// of the header's fields, the posting sheet with its "Simple" tab of
// account, department and job and its "Complex" tab of detail lines), the
// detail line form (one tab of prompts and entries, a lookup button beside
// each name it shows) and the audit details (three groups of read-only
// stamps and a Close button). Every control a procedure reaches is named by its
// USE label; the shown names are the procedures' own variables
// ("GLLEDGERNAME").
#include <string>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/window_shapes.h"
#include "payables/document_modules.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

using T = ControlType;

constexpr std::uint32_t kShownName = attr::ReadOnly | attr::Skip;

// The line form: its entries in order; after each shown name the button
// that looks its code up. A shown name takes a code typed over it, looked
// up when the entry is left.
const FormLine kDetailLines[] = {
    {"&Invoice Number:", "TDT:INVOICENUMBER", "@n_8b", 40, "Invoice Number", kShownName},
    {"GL Account:", "GLLEDGERNAME", "@s30", 120, "General ledger account"},
    {"Department:", "DEPARTMENTNAME", "@s30", 120, "Department"},
    {"&Description:", "TDT:DESCRIPTION", "@s30", 120, "Description"},
    {"&Amount:", "TDT:AMOUNT", "@n-15.2b", 64, "Amount"},
    {"Job Number:", "JOBNAME", "@s30", 120, "Job"},
    {"Job Analysis:", "JOBANALYSISNAME", "@s30", 120, "Job analysis code"},
    {"Taxes Applicable:", "TAXNAME", "@s20", 84, "Tax code"},
    {"&Tax Amount:", "TDT:TAXAMOUNT", "@n-15.2b", 64, "Tax Amount"},
    {"&Product Code:", "TDT:PRODUCTCODE", "@s16", 68, "Product Code"},
    {"&Quantity:", "TDT:QUANTITY", "@n-15.2b", 64, "Quantity"},
    {"Order &Number:", "TDT:ORDERNUMBER", "@n_8b", 40, "Order Number"},
    {"Order &Line:", "TDT:ORDERLINENUMBER", "@n_8b", 40, "Order Line"},
};

struct LookupButton {
    const char *after;   // the shown name's entry
    const char *feq;
};
const LookupButton kDetailLookups[] = {
    {"?GLLEDGERNAME", "?LOOKUP"},
    {"?DEPARTMENTNAME", "?DEPARTMENTLOOKUP"},
    {"?JOBNAME", "?JOBNUMBERLOOKUP"},
    {"?JOBANALYSISNAME", "?JOBANALYSISLOOKUP"},
    {"?TAXNAME", "?LOOKUP:TAX"},
};

WindowDef detailWindow()
{
    // Prompts narrower than the shape's, so each shown name's lookup button
    // lies on the tab beside it.
    WindowDef d = recordFormWindow({"Purchase Invoice Detail", 237, "~UpdatePurchaseInvoiceDetail", kDetailLines, 80});
    std::vector<ControlDef> &general = d.controls.front().children.front().children;
    for (const LookupButton &b : kDetailLookups)
        for (auto it = general.begin(); it != general.end(); ++it)
            if (it->feq == b.after) {
                const Rect at = it->at;
                general.insert(it + 1, {.type = T::Button, .feq = b.feq, .text = "...",
                                        .at = {at.x + at.width + 2, at.y, 12, 10}, .tip = "Look up"});
                break;
            }
    return d;
}

const WindowDefRegistration detailForm(kInvoiceDetailModule, detailWindow());

// A shown name: its prompt, the read-only entry and the lookup button.
// The invoice form's prompts take the width of its longest one ("&Balance
// of Invoices:"); each entry starts just past its prompt.
constexpr int kPromptWidth = 66, kEntryOffset = 68;

void shownName(std::vector<ControlDef> &out, std::string text, std::string use, int x, int y, std::string lookup,
               std::string msg, int width = 120)
{
    out.push_back(prompt(std::move(text), x, y, kPromptWidth));
    ControlDef e = entry(std::move(use), "@s30", x + kEntryOffset, y, width, std::move(msg));
    e.flags = kShownName;
    out.push_back(std::move(e));
    out.push_back({.type = T::Button, .feq = std::move(lookup), .text = "...",
                   .at = {x + kEntryOffset + width + 2, y, 12, 10},
                   .tip = "Look up"});
}

struct HeaderLine {
    const char *prompt, *use, *picture;
    int width;
    std::uint32_t flags;
};

// Prompts and entries one under the other from x, y; the y below them.
template <std::size_t N>
int headerLines(std::vector<ControlDef> &out, const HeaderLine (&lines)[N], int x, int y)
{
    for (const HeaderLine &l : lines) {
        out.push_back(prompt(l.prompt, x, y, kPromptWidth));
        ControlDef e = entry(l.use, l.picture, x + kEntryOffset, y, l.width, l.prompt);
        e.flags = l.flags;
        out.push_back(std::move(e));
        y += 12;
    }
    return y;
}

// The posting sheet lies at the left under the vendor's lines and the panel
// at the right beside it: "Expand >>" widens the sheet to 409 across the
// panel's lower part (the balance, the terms and the dates, hidden then)
// and lowers the panel to 64, which keeps the amounts above the sheet.
WindowDef invoiceWindow()
{
    constexpr int width = 424, height = 247;
    constexpr int sheetY = 122, panelX = 220, panelY = 56;
    WindowDef d = productWindow(kQuickWindow, "Vendor Invoice or Credit Note", width, height,
                                "~UpdatePurchaseInvoice");
    std::vector<ControlDef> general;
    general.push_back({.type = T::Panel, .feq = "?PANEL1", .at = {panelX, panelY, 198, 167}});
    general.push_back({.type = T::Option, .feq = "?TRN:TYPE", .text = "Invoice or Credit &Note",
                       .at = {8, 18, 120, 24}, .use = "TRN:TYPE",
                       .children = {{.type = T::Radio, .text = "&Invoice", .at = {12, 29, 50, 10}, .value = "I"},
                                    {.type = T::Radio, .text = "&Credit Note", .at = {64, 29, 60, 10}, .value = "C"}}});
    general.push_back(check("&Disputed", "TRN:DISPUTED", 136, 29, 60, "Disputed"));
    shownName(general, "&Vendor:", "CUSTOMERNAME", 8, 44, "?LOOKUP", "Vendor");
    const HeaderLine vendorLines[] = {
        {"Credit &Limit:", "CUSTOMERLIMIT", "@n-15.2b", 64, kShownName},
        {"&Balance of Invoices:", "CUSTOMERBALANCE", "@n-15.2b", 64, kShownName},
        {"&Description:", "TRN:DESCRIPTION", "@s30", 120, 0},
        {"&Purchase Order:", "TRN:SALESORDERNO", "@n_8b", 40, 0},
        {"&Vendor Ref:", "TRN:CUSTOMERREFERENCE", "@s15", 64, 0},
    };
    headerLines(general, vendorLines, 8, 56);
    const HeaderLine numberAndDates[] = {
        {"&Invoice Number:", "TRN:INVOICENUMBER", "@n_8b", 40, 0},
        {"&Date:", "TRN:DATE", "@d17b", 56, 0},
        {"&Tax Date:", "TRN:TAXDATE", "@d17b", 56, 0},
    };
    headerLines(general, numberAndDates, panelX + 4, 18);
    const HeaderLine amounts[] = {
        {"A&mount:", "TRN:AMOUNT", "@n-15.2b", 64, 0},
        {"&Tax:", "TRN:TAX", "@n-15.2b", 64, 0},
        {"&Shipping:", "TRN:SHIPPING", "@n-15.2b", 64, 0},
        {"&Total:", "TRN:TOTAL", "@n-15.2b", 64, 0},
        {"&Invoice Balance:", "TRN:BALANCE", "@n-15.2b", 64, 0},
    };
    const int termsY = headerLines(general, amounts, panelX + 4, panelY + 4) + 4;
    shownName(general, "&Payment Terms:", "TERMSNAME", panelX + 4, termsY, "?LOOKUP:6", "Payment terms", 106);
    const HeaderLine termsLines[] = {
        {"&Due Date:", "TRN:DUEDATE", "@d17b", 56, 0},
        {"&Payment Discount:", "TRN:PAYMENTDISCOUNT", "@n-15.2b", 64, 0},
        {"&Payment Date:", "TRN:PAYMENTDATE", "@d17b", 56, 0},
    };
    headerLines(general, termsLines, panelX + 4, termsY + 12);
    std::vector<ControlDef> simple;
    shownName(simple, "&Department:", "DEPARTMENTNAME", 12, sheetY + 16, "?LOOKUP:5", "Department");
    shownName(simple, "&GL Account:", "GLLEDGERNAME", 12, sheetY + 30, "?LOOKUP:4", "General ledger account");
    simple.push_back(
        check("&Detailed Posting", "TRN:DETAILEDPOSTING", 12 + kEntryOffset, sheetY + 44, 80, "Posted line by line"));
    shownName(simple, "&Job Number:", "JOBNAME", 12, sheetY + 58, "?LOOKUP:2", "Job");
    shownName(simple, "&Job Analysis:", "JOBANALYSISNAME", 12, sheetY + 72, "?LOOKUP:3", "Job analysis code");
    const ColumnShape columns[] = {
        {"Amount", 60, 'R', "n-15.2b"}, {"Description", 80, 'L', "s30"}, {"GL Acc#", 36, 'R', "n_8b"},
        {"Dept", 20, 'L', "s3"},        {"Job#", 28, 'L', "s6"},         {"Anal", 20, 'L', "s3"},
        {"Tax Amount", 60, 'R', "n-15.2b"}, {"Tax", 20, 'R', "n_3b"}, {"Product Code", 64, 'L', "s16"},
        {"Quantity", 60, 'R', "n-15.2b"}, {"Order#", 36, 'R', "n_8b"}, {"Order Line#", 36, 'R', "n_6b"},
    };
    const int buttonsY = sheetY + 84;
    std::vector<ControlDef> complex = {
        {.type = T::List, .feq = "?INVOICEDETAIL", .at = {12, sheetY + 16, 205, buttonsY - sheetY - 20},
         .format = listFormat(columns), .from = "InvoiceDetailQueue", .alerts = {key::MouseLeft2}},
        button("?EXPANDBUTTON", "Expand >>", 12, buttonsY),
        button("?INSERT", "&Add", 60, buttonsY),
        button("?CHANGE", "&Edit", 108, buttonsY),
        button("?DELETE", "&Delete", 156, buttonsY),
    };
    general.push_back({.type = T::Sheet, .feq = "?POSTINGSHEET", .at = {8, sheetY, 212, 100},
                       .children = {{.type = T::Tab, .feq = "?SIMPLETAB", .text = "Simple", .children = simple},
                                    {.type = T::Tab, .feq = "?COMPLEXTAB", .text = "Complex", .children = complex}}});
    d.controls.push_back({.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, width - 8, height - 26},
                          .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = general}}});
    d.controls.push_back(button("?AUDITDETAILS", "&Audit Details", 8, height - 18));
    okCancelHelp(d, height - 18);
    return d;
}

const WindowDefRegistration invoiceForm(kInvoiceModule, invoiceWindow());

// The audit details: a group of prompts and read-only entries each.
struct Stamp {
    const char *prompt, *use, *picture;
    int width;
};
struct StampGroup {
    const char *caption;
    std::vector<Stamp> stamps;
};

WindowDef auditWindow()
{
    const StampGroup groups[] = {
        {"Inital Entry",
         {{"Entered By:", "TRN:ENTEREDBY", "@s12", 56},
          {"Date Entered:", "TRN:DATEENTERED", "@d17b", 56},
          {"Time Entered:", "TRN:TIMEENTERED", "@t7b", 40}}},
        {"Last Changed",
         {{"Changed By:", "TRN:CHANGEDBY", "@s12", 56},
          {"Date Changed:", "TRN:DATECHANGED", "@d17b", 56},
          {"Time Changed:", "TRN:TIMECHANGED", "@t7b", 40}}},
        {"Posting Details",
         {{"Posting Number:", "TRN:POSTINGNUMBER", "@n_8b", 40},
          {"Posted By:", "TRN:POSTEDBY", "@s12", 56},
          {"Date Posted:", "TRN:DATEPOSTED", "@d17b", 56},
          {"Posting Period:", "TRN:PERIOD", "@n2b", 20},
          {"Posting Year:", "TRN:YEAR", "@n_4b", 28}}},
    };
    WindowDef d = productWindow(kPlainWindow, "Audit Details", 369, 176, "~AuditDetails");
    int x = 4;
    for (const StampGroup &g : groups) {
        ControlDef group{.type = T::Group, .text = g.caption, .at = {x, 4, 118, 148}};
        int y = 18;
        for (const Stamp &s : g.stamps) {
            group.children.push_back(prompt(s.prompt, x + 4, y, 56));
            ControlDef e = entry(s.use, s.picture, x + 60, y, s.width);
            e.flags = kShownName;
            group.children.push_back(std::move(e));
            y += 14;
        }
        d.controls.push_back(std::move(group));
        x += 122;
    }
    d.controls.push_back(button("?CLOSE", "Cl&ose", 369 - kButtonWidth - 6, 156, attr::Default, "EXIT.ICO"));
    return d;
}

const WindowDefRegistration auditDetails(kAuditDetailsModule, auditWindow());

} // namespace

} // namespace tevo
