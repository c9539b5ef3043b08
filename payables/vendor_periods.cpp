// The period figures' double-click (see vendor_periods.h).
#include "payables/vendor_periods.h"

#include <string>

#include "dictionary/dictionary.h"
#include "payables/kept_vendor.h"
#include "payables/procedures.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevopays {

// Matches the label of the double-clicked control against the thirteen period figures and opens
// the purchase invoices of the one found, so "?CUS:PERIODSALES[7]" opens period 7.
bool takePeriodDoubleClick(const Window &w, const Event &e)
{
    // Control 0 is turned away here, before w.at looks the control up.
    if (e.code != event::AlertKey || e.key != key::MouseLeft2 || e.control == 0)
        return false;
    const std::string &label = w.at(e.control).label;
    for (int n = 1; n <= 13; ++n)
        if (equalsNoCase(label, "?CUS:PERIODSALES[" + std::to_string(n) + "]")) {
            KeptVendor kept;
            DisplayPeriodPurchaseInvoices(CUS->CODE.view(), SDT->CURRENTAPYEAR, std::uint8_t(n));
            return true;
        }
    return false;
}

} // namespace tevo::tevopays
