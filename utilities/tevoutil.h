// The setup and utilities library's start-up, shut-down, INIT and KILL, by
// the library protocol (dictionary/library.h).
//
// Its start-up builds its own managers on ".\tevoutil.INI" and runs no
// dictionary set-up of its own. INIT adopts the managers given (null keeps
// the library's own), gives the calling thread's access managers of Bank,
// Central, NOMCOA, SYSDATA, SYSNUMB, TERMS, TaxRates, Trans and Users the
// error manager in use, and passes the call on, with its arguments as
// received, to tevobase, the general ledger and the cash book; KILL passes
// on the same way. Both act on their first call after a start-up only.
#pragma once

#include "dictionary/library.h"

namespace tevo::tevoutil {

TEVO_LIBRARY_NAMES

} // namespace tevo::tevoutil
