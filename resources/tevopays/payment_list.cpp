// The window of the vendor payments list: four tabs, one an order, the list
// over them with the tag icon in front of each payment number, the tag,
// allocation and cheque-run buttons and the list's own.
#include <string>
#include <vector>

#include "dictionary/window_shapes.h"
#include "payables/list_modules.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

using T = ControlType;

constexpr int kWidth = 425, kHeight = 247;

constexpr ColumnShape kColumns[] = {
    {"Payment#", 52, 'R', "n_8b"},      {"Date", 44, 'L', "d17b"},        {"Paid Text", 26, 'L', "s3"},
    {"Vendor", 44, 'L', "s10"},         {"Description", 100, 'L', "s30"}, {"Bank Account", 80, 'L', "s30"},
    {"Type", 22, 'C', "s1"},            {"Total", 60, 'R', "n-15.2b"},    {"Balance", 60, 'R', "n-15.2b"},
    {"Disputed", 34, 'C', "s1"},
};

// The columns' format with the first column's icon, which the row's
// field after the payment number names.
std::string columnsWithTagIcon()
{
    std::string f = listFormat(kColumns);
    if (const std::size_t bar = f.find('|'); bar != std::string::npos)
        f.insert(bar, 1, 'I');
    return f;
}

ControlDef tab(std::string text) { return {.type = T::Tab, .text = std::move(text)}; }

WindowDef paymentListWindow()
{
    WindowDef d = productWindow("P1$QUICKWINDOW", "Payments to Vendors", kWidth, kHeight, "~BrowseVendorPayments",
                                wflag::Resizable | wflag::MaxBox);
    d.type = WindowType::MdiChild;
    const int buttonsY = 202;
    d.controls = {
        {.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, kWidth - 8, buttonsY + 20},
         .children = {tab("By Source, IC, && Invoice &Number"), tab("&By Bank Account && Date"),
                      tab("By &Vendor (Paid)"), tab("By Vendor (&Un-Paid)")}},
        {.type = T::List, .feq = "?Browse:1", .at = {8, 22, kWidth - 16, buttonsY - 26}, .msg = "Browsing Records",
         .format = columnsWithTagIcon(), .from = "Queue:Browse"},
        button("?Tag", "&Tag", 8, buttonsY),
    };
    ControlDef allocation = button("?DisplayPaymentAllocation", "Display Pa&yment Allocation", 56, buttonsY);
    allocation.at.width = 100;
    d.controls.push_back(allocation);
    ControlDef print = button("?PrintChecks", "&Print Checks", 160, buttonsY, attr::Disabled, "PRINT.ICO");
    print.at.width = 56;
    // The cheque run pays the open payments the unpaid tab lists, so the
    // button works there only; its tip says so while it is greyed out.
    print.tip = "Print checks for the tagged payments (on the By Vendor (Un-Paid) tab)";
    d.controls.push_back(print);
    d.controls.push_back(button("?Select:2", "&Select", 220, buttonsY, 0, "SELECT.ICO"));
    listUpdateButtons(d, buttonsY);
    return d;
}

const WindowDefRegistration kPaymentList(kPaymentListModule, paymentListWindow());

} // namespace

} // namespace tevo::tevopays
