// The range windows of the payables reports, on the shared range-window
// base (dictionary/range_window.h) under payables' module.
//
// A vendor-code entry, accepted on its own (not in an accept-all pass) with
// a code that is not blank, or marked required, is looked up in CUSTOMER by
// the code key; any record of that code passes, a customer's too. With none,
// SelectVendor runs as a lookup (Run(1, select)): the code chosen replaces
// the entry's, a cancel puts the focus back on the entry with the typed code.
// Its lookup button runs SelectVendor seeded with the code and keeps the
// code on a cancel.
//
// APGLPostingRange, the choice of documents for the AP-to-GL interface
// build: AllPeriods and GLPostingPeriod, the period set to the current
// payables period each time the window opens; ticking "all" disables the
// period.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/range_window.h"

namespace tevo {

class PayablesRangeWindow : public RangeWindow {
public:
    PayablesRangeWindow(std::string procedure, std::string_view module);

protected:
    // A vendor-code entry (its control and the USE name of its variable,
    // bound to `code` by BindVariables) with its lookup button ("" for
    // none); called from BindVariables.
    void AddVendorEntry(std::string_view entry, std::string_view use, std::string_view button);

    void Prepared() final;
    // Handles an accepted vendor entry or lookup button; false for another
    // control.
    bool TakeCommon(int control) final;

private:
    struct VendorEntry {
        std::string entry, use, button;
    };
    void checkVendorCode(const VendorEntry &e);

    std::vector<VendorEntry> vendorEntries_;
};

class APGLPostingRangeWindow : public PayablesRangeWindow {
public:
    APGLPostingRangeWindow();

protected:
    void BindVariables(Window &w) override;
    void Opened() override;
    void Accepted(int control) override;
};

// Asks the choice; GlobalResponse 1 (Continue) or 2.
void APGLPostingRange();

} // namespace tevo
