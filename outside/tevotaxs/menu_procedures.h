// The tax procedures the main menu starts. This system does not
// include the tax library: each procedure is a small window titled with
// its name that says so (outside/notice_window.h); it takes no parameters
// and answers Cancelled.
#pragma once

// Every procedure's name, for tables that list them all.
#define TEVOTAXS_MENU_PROCEDURES(X) \
    X(ProcessPeriodTax) X(PrintPeriodTax) X(BrowseTaxRates)

namespace tevo::tevotaxs {

#define TEVO_DECLARE_MENU_PROCEDURE(name) void name();
TEVOTAXS_MENU_PROCEDURES(TEVO_DECLARE_MENU_PROCEDURE)
#undef TEVO_DECLARE_MENU_PROCEDURE

} // namespace tevo::tevotaxs
