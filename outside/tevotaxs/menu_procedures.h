// The tax procedures the main menu starts. This system does not include the
// tax library: each procedure but BrowseTaxRates is a small window titled with
// its name that says so (outside/notice_window.h); it takes no parameters and
// answers Cancelled.
#pragma once

#include "outside/procedure_list.h"

// The procedures shown as notices; the tax rate tables, which payables
// reads and also calls as a pick list, are a real list (tax_rates.h).
#define TEVOTAXS_NOTICE_PROCEDURES(X) X(ProcessPeriodTax) X(PrintPeriodTax)

// Every procedure's name, for tables that list them all.
#define TEVOTAXS_MENU_PROCEDURES(X) TEVOTAXS_NOTICE_PROCEDURES(X) X(BrowseTaxRates)

namespace tevo::tevotaxs {

TEVOTAXS_MENU_PROCEDURES(TEVO_DECLARE_PROCEDURE)

} // namespace tevo::tevotaxs
