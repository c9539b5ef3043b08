// The job-costing library's start-up, shut-down, INIT and KILL, by the
// library protocol (dictionary/library.h).
//
// Its start-up builds its own managers on ".\tevojobs.INI" and registers
// the procedures it exports by name ("UpdateCustomerJob",
// dictionary/exported_procedures.h); its shut-down removes them. INIT
// adopts the managers given (null keeps the library's own), gives the
// calling thread's access managers of Bank, CUSTOMER, Central, JobAnal,
// JobType, Jobs, NOMTRAN, SYSDATA, SYSNUMB, SlPerson, SubTypes, Trans and
// Types the error manager in use, and passes the call on, with its
// arguments as received, to tevobase, tevoutil and the receivables
// library, in that order; KILL passes on the same way. Both act on their
// first call after a start-up only.
#pragma once

#include "dictionary/library.h"

namespace tevo::tevojobs {

TEVO_LIBRARY_NAMES

} // namespace tevo::tevojobs
