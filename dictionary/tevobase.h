// tevobase's own start-up and shut-down, its INIT and KILL, and the
// managers it has in use.
//
// The program calls, in this order and never through static
// initialisation: LibraryStartup (when it loads the library, on its first
// logical thread), tevobase::INIT with its own error and INI managers (either
// may be null: the library then keeps its own for that role), and at the
// end tevobase::KILL and LibraryShutdown. Invariants:
//   - LibraryStartup builds the loading thread's dictionary managers, which
//     report through ErrorsInUse, lets windows find "PRE:NAME" as the
//     current thread's record buffer, and registers the thread hooks: every
//     later logical thread starts with GlobalRequest, GlobalResponse and
//     VCRRequest 0, its own error status and its own managers, and loses
//     them when it ends; the loading thread's are killed when it ends;
//   - INIT acts once: it adopts the managers given that are not null and
//     gives ErrorsInUse to the calling thread's access manager of all 31
//     files; managers built later take ErrorsInUse when built. KILL acts
//     once and has nothing to pass on;
//   - LibraryShutdown closes every file still open through the calling
//     thread's managers and its connections to the data set (so everything
//     written is on disk), stops the hooks, kills the INI manager and fuzzy
//     matcher and clears the references. It does not kill the managers.
#pragma once

#include "dictionary/library.h"

namespace tevo::tevobase {

TEVO_LIBRARY_NAMES

// The thread hooks' dictionary steps: a new thread's managers (never a
// second set for the loading thread), and their end.
void DictionaryThreadInit();
void DictionaryThreadKill();

} // namespace tevo::tevobase
