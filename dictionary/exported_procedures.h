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

#include <span>
#include <string_view>

#include "dictionary/window_procedure.h"

namespace tevo {

// A procedure that takes texts (a customer code, a job number) as its
// arguments, in the order it declares them.
using TextsProcedureCall = void (*)(std::span<const std::string_view> arguments);

void registerExported(std::string_view name, ProcedureCall procedure);
void registerExported(std::string_view name, TextsProcedureCall procedure);
void unregisterExported(std::string_view name);
// nullptr when nothing is registered under the name (or it takes texts).
ProcedureCall findExported(std::string_view name);
// nullptr when nothing taking texts is registered under the name.
TextsProcedureCall findExportedWithTexts(std::string_view name);

// Calls what is registered under the name; answers GlobalResponse.
int callExported(std::string_view name);
int callExported(std::string_view name, std::span<const std::string_view> arguments);

} // namespace tevo
