// The procedures the shell reaches by name: those the menu starts on
// threads of their own and SetCurrentPeriods, which the frame calls on its
// own thread.
//
// One table names each procedure with the function that runs it. A
// procedure of this system that is not built yet has no function: the menu
// then starts a placeholder window titled with its name in its place, and a
// direct call answers Completed without a window. The neighbouring ledgers'
// procedures are their libraries' own (outside/). Invariants:
//   - every procedure the menu names is in the table, once;
//   - startProcedure starts a new logical thread with a stack of 25000
//     bytes and no parameters, which begins with the thread's globals at 0
//     and its own record buffers, and ends when the procedure returns.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace tevo::shell {

using ProcedureFunction = void (*)();

struct ProcedureEntry {
    std::string_view name;
    ProcedureFunction function = nullptr;   // nullptr: not built yet
};

inline constexpr long kProcedureStack = 25000;

std::span<const ProcedureEntry> procedureTable();
const ProcedureEntry *findProcedure(std::string_view name);

// Starts the named procedure on a new logical thread; its number, 0 for a
// name not in the table.
int startProcedure(std::string_view name);
// Runs the named procedure on the calling thread and leaves its answer in
// GlobalResponse; one not built yet answers Completed.
void callProcedure(std::string_view name);

// The window that stands in for a procedure of this system not built yet.
void placeholderProcedure(std::string_view name);

// Runs `function` in place of the table's entry for name (empty: the
// table's again); for tests and scripted runs that watch a procedure.
void replaceProcedure(std::string_view name, std::function<void()> function);

} // namespace tevo::shell
