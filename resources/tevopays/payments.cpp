// The vendor payment form: one "General" tab of the payment's fields, the
// type and allocation method as options, the audit details button. The
// vendor's name, the bank account, the value of invoices and the balance
// are shown, never typed: the form computes or keeps them, so nothing typed
// there could be stored.
#include <string>
#include <vector>

#include "dictionary/defined_window.h"
#include "dictionary/window_shapes.h"
#include "payables/document_modules.h"
#include "runtime/windows/windef.h"

namespace tevo {

namespace {

using T = ControlType;

constexpr std::uint32_t kShown = attr::ReadOnly | attr::Skip;
constexpr int kPromptX = 12, kEntryX = 90, kPromptWidth = 76;

struct PaymentLine {
    const char *prompt, *use, *picture;
    int width;
    std::uint32_t flags;
    const char *msg = nullptr;   // status-bar text; none: the prompt
};

// Prompts and entries one under the other from y, 12 apart.
const PaymentLine kLines[] = {
    {"&Invoice Number:", "TRN:INVOICENUMBER", "@n_8b", 40, 0},
    {"Date", "TRN:DATE", "@d17b", 56, 0},
    {"Vendor:", "TRN:CUSTOMER", "@s10", 48, 0},
    {"Bank Account:", "BANKNAME", "@s30", 120, kShown, "Use Up, Down, AltDown Arrows"},
    {"C&ustomer Reference:", "TRN:CUSTOMERREFERENCE", "@s15", 64, 0},
    {"&Description:", "TRN:DESCRIPTION", "@s30", 120, 0},
    {"A&mount:", "TRN:AMOUNT", "@n-15.2b", 64, 0},
    {"&Value Of Invoices", "CUS:VALUEOFINVOICES", "@n-15.2b", 64, kShown},
    {"&Payment Discount:", "TRN:PAYMENTDISCOUNT", "@n-15.2b", 64, 0},
    {"&Balance:", "TRN:BALANCE", "@n-15.2b", 64, kShown},
};

WindowDef paymentWindow()
{
    constexpr int width = 424, height = 216;
    WindowDef d = productWindow(kQuickWindow, "Payment to Vendor", width, height, "~UpdatePurchasePayment");
    std::vector<ControlDef> general;
    general.push_back(check("&Disputed", "TRN:DISPUTED", kPromptX, 20, 60, "Disputed"));
    general.push_back({.type = T::Option, .feq = "?TRN:TYPE", .text = "&Payment or Refund", .at = {90, 16, 90, 24},
                       .use = "TRN:TYPE",
                       .children = {{.type = T::Radio, .text = "&P", .at = {96, 27, 30, 10}, .value = "P"},
                                    {.type = T::Radio, .text = "&R", .at = {130, 27, 30, 10}, .value = "R"}}});
    int y = 46;
    for (const PaymentLine &l : kLines) {
        general.push_back(prompt(l.prompt, kPromptX, y, kPromptWidth));
        ControlDef e = entry(l.use, l.picture, kEntryX, y, l.width, l.msg ? l.msg : l.prompt);
        e.flags = l.flags;
        general.push_back(std::move(e));
        if (std::string(l.use) == "TRN:CUSTOMER")
            general.push_back({.type = T::String, .feq = "?CUSTOMERNAME", .at = {kEntryX + 52, y, 120, 10},
                               .picture = "@s30", .use = "CUSTOMERNAME"});
        y += 12;
    }
    general.push_back({.type = T::Option, .feq = "?ALLOCATIONMETHOD", .text = "Allocation &Method",
                       .at = {260, 16, 150, 24}, .use = "ALLOCATIONMETHOD",
                       .children = {{.type = T::Radio, .text = "&Auto", .at = {266, 27, 40, 10}, .value = "A"},
                                    {.type = T::Radio, .text = "&Manual", .at = {310, 27, 44, 10}, .value = "M"},
                                    {.type = T::Radio, .text = "&None", .at = {358, 27, 40, 10}, .value = "N"}}});
    d.controls.push_back({.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, width - 8, height - 26},
                          .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = general}}});
    d.controls.push_back(button("?AUDITDETAILS", "&Audit Details", 8, height - 18));
    okCancelHelp(d, height - 18);
    return d;
}

const WindowDefRegistration paymentForm(kPaymentModule, paymentWindow());

} // namespace

} // namespace tevo
