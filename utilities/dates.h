// Month-end and due-date arithmetic shared by every library.
//
// Dates are day numbers (runtime/values/datetime.h); 0 is "no date" and stays so:
// neither function invents a date from nothing.
#pragma once

#include <cstdint>

#include "runtime/values/datetime.h"

namespace tevo {

// The last day of the month that lies `months` months after date's month
// (0: date's own month; negative counts back). 0 for no date or a result
// outside the calendar.
Date MonthEndDate(Date date, std::int32_t months);

// The rules of payment terms, as TER:CALCULATEDFROM holds them.
inline constexpr char kFromInvoiceDate = 'I';
inline constexpr char kFromMonthEnd = 'M';

// The due date under a terms rule: "I" date + days, "M" the end of date's
// month + days; any other rule, or no date, gives date unchanged.
Date dueDateBy(Date date, char calculatedFrom, int days);

// The due date of a document dated `date` under the payment terms whose
// code is `terms`, read through the calling thread's TERMS buffer (which it
// leaves holding those terms, or clear when there are none). A code that is
// not on file, or cannot be one (outside 0..255), gives date unchanged.
Date CalculateDueDate(Date date, std::int32_t terms);

} // namespace tevo
