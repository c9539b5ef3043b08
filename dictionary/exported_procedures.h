// The procedures a library exports by name, for libraries that must not
// link it: payables calls job costing's job form this way, since tevopays
// does not depend on tevojobs. The exporting library registers its
// procedures in its start-up and removes them in its shut-down.
//
// Invariants:
//   - a name is found as registered, letter case counting; registering a
//     name again replaces what it named;
//   - callExported runs on the calling thread like a direct call (the
//     request in GlobalRequest before, the answer in GlobalResponse
//     after); with nothing registered under the name it calls nothing,
//     sets GlobalRequest to 0 and GlobalResponse to 2 (cancelled), as a
//     form that was never opened would leave them.
// Registration runs on the program's first logical thread and calls on
// logical threads, all on one OS thread: the table needs no lock.
#pragma once

#include <string_view>

#include "dictionary/window_procedure.h"

namespace tevo {

void registerExported(std::string_view name, ProcedureCall procedure);
void unregisterExported(std::string_view name);
// nullptr when nothing is registered under the name.
ProcedureCall findExported(std::string_view name);

// Calls what is registered under the name; answers GlobalResponse.
int callExported(std::string_view name);

} // namespace tevo
