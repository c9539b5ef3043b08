// The window of the manual allocation of a payment: the vendor's open
// documents in a plain list over QTRN (Space, Enter and a double-click on a
// row allocate it in one step), the totals on the left, the selected row on
// the right with its two amounts to type, "Accept All&ocations" and
// "&Cancel".
#include <string>

#include "dictionary/defined_window.h"
#include "dictionary/window_shapes.h"
#include "payables/list_modules.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevopays {

namespace {

// Lays out one fixed window from top to bottom and registers it during static initialization. The
// list and the detail fields on the right name the same QTRN record, while the totals use separate
// values. A running y places both lower blocks, so a line added to either one pushes down what
// follows in that block.
constexpr ColumnShape kColumns[] = {
    {"Invoice#", 36, 'R', "n_8b"},           {"Date", 40, 'L', "d17b"},
    {"Type", 20, 'C', "s1"},                 {"Invoice Total", 50, 'R', "n-15.2b"},
    {"Invoice Balance", 50, 'R', "n-15.2b"}, {"Disc. Allowable", 50, 'R', "n-15.2b"},
    {"Disp.", 20, 'C', "s1"},                {"Payment Allocated", 50, 'R', "n-15.2b"},
    {"Disc. Allocated", 50, 'R', "n-15.2b"},
};

// The list ends at y 154 (4 + 150), so the first line at 162 leaves a gap of 8. Line n, counted
// from 0, stands at 162 + 12n.
constexpr int kLineHeight = 12, kFirstLine = 162;

// A value displayed as text, not an entry, set one unit lower than the prompt sharing its y.
ControlDef shownValue(std::string use, int x, int y)
{
    // Braced initializers are evaluated in order, so feq is built from use before use is moved
    // away. Moving it first would leave the name without its field.
    return {.type = ControlType::String, .feq = "?" + use, .at = {x, y + 1, 64, 10}, .picture = "@n-15.2b",
            .use = std::move(use)};
}

WindowDef manualAllocationWindow()
{
    WindowDef d = productWindow(kPlainWindow, "Sales Payment Manual Allocation", 425, 247,
                                "~ManualPurchaseAllocation");
    // The nine column widths add up to 366, within the list's 417.
    d.controls.push_back({.type = ControlType::List, .feq = "?INVOICELIST", .at = {4, 4, 417, 150},
                          .format = listFormat(kColumns), .from = "QTRN",
                          .alerts = {key::Space, key::Enter, key::MouseLeft2}});
    const struct {
        const char *text, *use;
    } totals[] = {{"Amount to be Allocated:", "LOC:AMOUNTTOBEALLOCATED"},
                  {"Amount  Allocated:", "LOC:AMOUNTALLOCATED"},
                  {"Discount  Allocated:", "LOC:DISCOUNTALLOCATED"},
                  {"Remaining to be Allocated:", "REMAININGTOBEALLOCATED"}};
    int y = kFirstLine;
    for (const auto &t : totals) {
        d.controls.push_back(prompt(t.text, 8, y, 90));
        d.controls.push_back(shownValue(t.use, 100, y));
        y += kLineHeight;
    }
    // Back to the first line, so the right block starts level with the totals. Its five lines run
    // from 162 to 210, one further than the four totals, and stay above the buttons at 228.
    y = kFirstLine;
    d.controls.push_back(prompt("Invoice Number:", 220, y, 90));
    // Written out because shownValue fixes an amount picture with two decimals, and a document
    // number has none.
    d.controls.push_back({.type = ControlType::String, .feq = "?QTRN:INVOICENUMBER", .at = {320, y + 1, 64, 10},
                          .picture = "@n_8b", .use = "QTRN:INVOICENUMBER"});
    y += kLineHeight;
    d.controls.push_back(prompt("Invoice Balance:", 220, y, 90));
    d.controls.push_back(shownValue("QTRN:INVOICEBALANCE", 320, y));
    y += kLineHeight;
    d.controls.push_back(prompt("Discount Allowable:", 220, y, 90));
    d.controls.push_back(shownValue("QTRN:DISCOUNTALLOWABLE", 320, y));
    y += kLineHeight;
    d.controls.push_back(prompt("Payment Allocated:", 220, y, 90));
    d.controls.push_back(entry("QTRN:PAYMENTALLOCATED", "@n-15.2b", 320, y, 64));
    y += kLineHeight;
    ControlDef discountPrompt = prompt("Discount Allocated:", 220, y, 90);
    // Set by hand, so this prompt's name does not depend on what prompt() assigns.
    discountPrompt.feq = "?QTRN:DISCOUNTALLOCATED:PROMPT";
    d.controls.push_back(std::move(discountPrompt));
    d.controls.push_back(entry("QTRN:DISCOUNTALLOCATED", "@n-15.2b", 320, y, 64));
    ControlDef accept = button("?ACCEPT", "Accept All&ocations", 290, 228);
    // From x 290 the widened button ends at 370, four units before Cancel at 374.
    accept.at.width = 80;
    d.controls.push_back(std::move(accept));
    d.controls.push_back(button("?CANCEL", "&Cancel", 374, 228, 0, "CANCEL.ICO"));
    return d;
}

const WindowDefRegistration kManualAllocation(kManualAllocationModule, manualAllocationWindow());

} // namespace

} // namespace tevo::tevopays
