// The windows of the two allocation displays: a list of SALLOC rows with
// one tab, Select (shown only to pick), Close and Help. Both list in the
// order of their payments, which their one tab names.
#include <array>

#include "dictionary/window_shapes.h"
#include "payables/list_modules.h"
#include "runtime/windows/windef.h"

namespace tevo::tevopays {

namespace {

constexpr int kWidth = 358, kHeight = 188;

// A display's columns: its own first two, then those both show.
constexpr std::array<ColumnShape, 6> columns(ColumnShape number, ColumnShape date)
{
    return {number,
            date,
            ColumnShape{"Amount", 64, 'R', "n-15.2b"},
            ColumnShape{"Discount Allowed", 64, 'R', "n-15.2b"},
            ColumnShape{"Type", 22, 'C', "s1"},
            ColumnShape{"Customer Reference", 64, 'L', "s15"}};
}

constexpr auto kPaymentColumns = columns({"Invoice Number", 48, 'R', "n_8b"}, {"Invoice Date", 48, 'L', "d17b"});
constexpr auto kInvoiceColumns = columns({"Payment Number", 48, 'R', "n_8b"}, {"Payment Date", 48, 'L', "d17b"});

WindowDef displayWindow(std::string_view caption, std::string_view help, std::span<const ColumnShape> columns)
{
    return maintenanceListWindow({.caption = caption,
                                  .width = kWidth,
                                  .height = kHeight,
                                  .help = help,
                                  .tab = "By Payment",
                                  .columns = columns,
                                  .updates = false});
}

const WindowDefRegistration kPaymentDisplay(kPaymentAllocationModule,
                                            displayWindow("Display Vendor Payment Allocation",
                                                          "~DisplayVendorPaymentAllocation", kPaymentColumns));
const WindowDefRegistration kInvoiceDisplay(kInvoiceAllocationModule,
                                            displayWindow("Display Vendor Invoice Payment Allocation",
                                                          "~DisplayVendorInvoicePaymentAllocation", kInvoiceColumns));

} // namespace

} // namespace tevo::tevopays
