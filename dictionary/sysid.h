// Record-id numbering: every id and document number the libraries draw
// comes from SysId, which keeps the counters in the one SYSNUMB record.
//
// Invariants:
//   - a number is handed out only after the record that holds it has been
//     written back under the record's hold, so no two callers, on any
//     logical thread or in any process, ever get the same number;
//   - the counters only grow: a failed read or write hands out 0 and never
//     starts them again; a fresh counters record is offered only when
//     SYSNUMB holds no record at all, which after the program's start means
//     it was lost;
//   - the hold is released before any message box is shown;
//   - a name that is not a counter's changes nothing and gives 0.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "dictionary/records_settings.h"
#include "runtime/values/packed.h"

namespace tevo {

struct SysIdCounter {
    std::string_view name;                        // as callers ask for it, in capitals
    PackedMember<SYSNUMBRecord, std::int32_t> field;
};

// The sixteen counters, in the order names are compared.
std::span<const SysIdCounter> sysIdCounters();

// The counter a name stands for (capitals or not, trailing blanks ignored);
// nullptr when none.
const SysIdCounter *findSysIdCounter(std::string_view name);

// The next value of the named counter, or 0 when the name is unknown or no
// value could be stored (the user has been told why).
std::int32_t SysId(std::string_view name);

// The first of `count` consecutive new values of the named counter, drawn
// in one write of the counters record (a posting numbers all its ledger
// lines at once); 0 as SysId gives it, or when `count` is below 1 or the
// values would pass the counter's ceiling.
std::int32_t SysIds(std::string_view name, std::int32_t count);

// A data set without a counters record gets its first one (every counter
// at 0) when the program starts, as it gets its settings record, so that
// SysId asks about a new counters file only when one was lost. Two programs
// starting at once make one record between them. False when the file could
// not be read or written (told by its manager).
bool EnsureCountersRecord();

} // namespace tevo
