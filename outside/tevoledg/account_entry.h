// An entry of a form bound to a general-ledger account number (a LONG
// field), checked through ValidateGeneralLedger as system setup checks its
// account entries: what is typed is kept when the chart holds it (0 is no
// account), else refused with the general ledger's message and cleared;
// the entry's look-up key opens the chart's pick list on what is typed and
// takes the account chosen.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevoledg {

// The look-up key an account entry watches (its definition alerts it).
inline constexpr int kAccountLookupKey = key::F1 + 1;

// The entry's field through ValidateGeneralLedger (`mode` 1 for the look-up
// key), the answer stored and shown. True when the answer is what the field
// held; an entry refused when accepted is selected again, so OK's pass over
// the controls stops there. Throws std::logic_error for an entry bound to
// nothing, a fault in the window's definition.
bool checkAccountEntry(Window &w, int feq, std::optional<std::uint8_t> mode = std::nullopt);

} // namespace tevo::tevoledg
