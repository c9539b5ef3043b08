// PurchaseTransactionRange ("Transaction Range"): the range window of the
// transaction logs and the due-date reports. Its fields are the
// process-wide FromCustomerCode, ToCustomerCode, FromDate and ToDate, so
// the next window of any of the four reports shows the last values
// entered; both vendor codes are checked against CUSTOMER and have their
// lookup buttons; the dates go through their picture, so text that is not
// a date is refused at the entry.
#pragma once

#include "payables/range_window.h"

namespace tevo::tevopays {

class PurchaseTransactionRangeWindow : public PayablesRangeWindow {
public:
    PurchaseTransactionRangeWindow();

protected:
    void BindVariables(Window &w) override;
    int OpenFiles() override;
    void CloseFiles() override;
};

// Asks the range; GlobalResponse 1 (Continue) or 2 (Cancel).
void PurchaseTransactionRange();

} // namespace tevo::tevopays
