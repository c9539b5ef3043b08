// The current period and year entries of the three ledgers, shared by the
// start-up periods window and system setup: accepting a ledger's period or
// year entry sets that ledger's period start and end from the period table
// (OK's pass over the entries only checks them).
//
// A period number outside 1..14 is refused with a message; the entry goes
// back to the stored period (blank when that is no valid period either)
// and keeps the focus. A blank period (0) is no period yet: accepted, the
// dates left as they are.
#pragma once

#include <string_view>

#include "dictionary/records_settings.h"
#include "runtime/windows/window.h"

namespace tevo::tevoutil {

// Handles the accepted control `label` when it is one of those entries
// (true), editing `edited`; `stored` is the record as read.
bool takeCurrentPeriodEntry(Window &w, std::string_view label, SYSDATARecord &edited, const SYSDATARecord &stored);

} // namespace tevo::tevoutil
