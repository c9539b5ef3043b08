// The period figures of the vendor windows (CUS:PERIODSALES[1] to [13] on
// the form and the inquiry): a left double-click on one opens the vendor's
// purchase documents of that period of the current payables year, the
// vendor kept in the buffer across the call.
#pragma once

#include <string_view>

#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevopays {

// Takes the event when it is a double-click on a period figure; true when
// it did.
bool takePeriodDoubleClick(const Window &w, const Event &e);

} // namespace tevo::tevopays
