// The payables library's start-up, shut-down, INIT and KILL, by the library
// protocol (dictionary/library.h).
//
// Its start-up builds its own managers on ".\tevopays.INI" and runs no
// dictionary set-up of its own. INIT adopts the managers given (null keeps
// the library's own), gives the calling thread's access managers of the 24
// files payables uses (every file but GLClass, GLGroup, ImpCoa, JobType,
// TaxPeriod, TaxTrans and Users) the error manager in use, and passes the
// call on, with its arguments as received, to tevobase, the general ledger,
// tevoutil and the tax library, in that order; KILL passes on the same way.
// Both act on their first call after a start-up only.
#pragma once

#include "dictionary/library.h"

namespace tevo::tevopays {

TEVO_LIBRARY_NAMES

} // namespace tevo::tevopays
