// The sign a payables report gives a document's amount by its type: one
// row of types per report that print as they stand, every other type
// printing negated. Invoices and refunds raise what is owed, payments and
// credit notes lower it; the cash-side reports (payment log, payment list)
// take the reverse view.
#pragma once

#include <string_view>

#include "runtime/values/decimal.h"

namespace tevo::tevopays {

struct TypeSigns {
    std::string_view positive;   // the type letters printed as they stand
};

// Aged reports, statements, the invoice log and the due-date reports.
inline constexpr TypeSigns kOwedSigns{"IR"};
// The payment log and the payment list.
inline constexpr TypeSigns kPaidSigns{"PC"};

// `amount` with the sign of `type` under `signs`; a type matches by its
// first letter, case as stored.
Decimal signedByType(const Decimal &amount, std::string_view type, TypeSigns signs);

} // namespace tevo::tevopays
