// The tax procedures the main menu starts. This system does not
// include the tax library: each procedure is a small window titled with
// its name that says so (outside/notice_window.h); it takes no parameters
// and answers Cancelled.
#pragma once

#include "outside/procedure_list.h"

// Every procedure's name, for tables that list them all.
#define TEVOTAXS_MENU_PROCEDURES(X) \
    X(ProcessPeriodTax) X(PrintPeriodTax) X(BrowseTaxRates)

namespace tevo::tevotaxs {

TEVOTAXS_MENU_PROCEDURES(TEVO_DECLARE_PROCEDURE)

} // namespace tevo::tevotaxs
