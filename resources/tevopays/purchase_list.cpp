// The window of the purchase document list: three tabs, each with the
// entry its order's locator reads, the list over them, the list's buttons
// and the allocation display of the highlighted document.
#include <string>
#include <vector>

#include "dictionary/window_shapes.h"
#include "payables/list_modules.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

using T = ControlType;

constexpr int kWidth = 425, kHeight = 247;

// The receivables wording of the headings is the system's own.
constexpr ColumnShape kColumns[] = {
    {"Invoice#", 40, 'R', "n_8b"},        {"Date", 44, 'L', "d17b"},
    {"Customer", 44, 'L', "s10"},         {"Description", 120, 'L', "s30"},
    {"Customer Ref", 64, 'L', "s15"},     {"Type", 22, 'C', "s1"},
    {"Total", 64, 'R', "n-15.2b"},        {"Balance", 64, 'R', "n-15.2b"},
    {"Sales Order No", 40, 'R', "n_8b"},
};

ControlDef tab(std::string text, std::vector<ControlDef> children)
{
    return {.type = T::Tab, .text = std::move(text), .children = std::move(children)};
}

WindowDef purchaseListWindow()
{
    WindowDef d = productWindow("P1$QUICKWINDOW", "Vendor Invoices and Credit Notes", kWidth, kHeight,
                                "~BrowsePurchaseInvoices", wflag::Resizable | wflag::MaxBox);
    d.type = WindowType::MdiChild;
    const int buttonsY = 204;
    // The source and side the list is ranged on are shown, never typed.
    ControlDef source = entry("TRN:SOURCE", "@s1", 210, 22, 12);
    ControlDef side = entry("TRN:INVOICEORCASH", "@s1", 226, 22, 12);
    source.flags = side.flags = attr::ReadOnly | attr::Skip;
    d.controls = {
        {.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, kWidth - 8, buttonsY + 18},
         .children = {tab("&By Date", {prompt("Date:", 8, 22, 60), entry("TRN:DATE", "@d17b", 70, 22, 60),
                                       prompt("Source:", 170, 22, 36), source, side}),
                      tab("By &Invoice Number",
                          {prompt("Invoice Number:", 8, 22, 60), entry("TRN:INVOICENUMBER", "@n_8b", 70, 22, 40)}),
                      tab("By &Vendor Reference", {prompt("Customer Reference:", 8, 22, 72),
                                                   entry("TRN:CUSTOMERREFERENCE", "@s15", 82, 22, 64)})}},
        {.type = T::List, .feq = "?Browse:1", .at = {8, 38, kWidth - 16, buttonsY - 44}, .msg = "Browsing Records",
         .format = listFormat(kColumns), .from = "Queue:Browse"},
        button("?Select:2", "&Select", 8, buttonsY - 2, 0, "SELECT.ICO"),
    };
    ControlDef allocation = button("?DisplayInvoicePaymentAllocation", "&Display Invoice Payment Allocation", 60,
                                   buttonsY - 2);
    allocation.at.width = 130;
    d.controls.push_back(allocation);
    listUpdateButtons(d, buttonsY - 2);
    return d;
}

const WindowDefRegistration kPurchaseList(kPurchaseListModule, purchaseListWindow());

} // namespace

} // namespace tevo::tevopays
