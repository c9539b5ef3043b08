// The windows of a purchase document's lines and audit stamps: the detail
// line form (one tab of prompts and entries, a lookup button beside each
// name it shows) and the audit details (three groups of read-only stamps
// and a Close button). Every control a procedure reaches is named by its
// USE label; the shown names are the procedures' own variables
// ("GLLEDGERNAME").
#include <string>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/window_shapes.h"
#include "payables/document_modules.h"
#include "runtime/windows/windef.h"

namespace tevo {

namespace {

using T = ControlType;

constexpr std::uint32_t kShownName = attr::ReadOnly | attr::Skip;

// The line form: its entries in order; after each shown name the button
// that looks its code up.
const FormLine kDetailLines[] = {
    {"&Invoice Number:", "TDT:INVOICENUMBER", "@n_8b", 40, "Invoice Number", kShownName},
    {"GL Account:", "GLLEDGERNAME", "@s30", 120, "General ledger account", kShownName},
    {"Department:", "DEPARTMENTNAME", "@s30", 120, "Department", kShownName},
    {"&Description:", "TDT:DESCRIPTION", "@s30", 120, "Description"},
    {"&Amount:", "TDT:AMOUNT", "@n-15.2b", 64, "Amount"},
    {"Job Number:", "JOBNAME", "@s30", 120, "Job", kShownName},
    {"Job Analysis:", "JOBANALYSISNAME", "@s30", 120, "Job analysis code", kShownName},
    {"Taxes Applicable:", "TAXNAME", "@s20", 84, "Tax code", kShownName},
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
    WindowDef d = recordFormWindow({"Purchase Invoice Detail", 237, "~UpdatePurchaseInvoiceDetail", kDetailLines});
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
            group.children.push_back(prompt(s.prompt, x + 4, y, 54));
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
