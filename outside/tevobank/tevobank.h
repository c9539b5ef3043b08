// The cash-book stand-in: what this system calls of it. Its start-up, INIT
// and KILL follow the library protocol (dictionary/library.h): INIT gives
// the error manager in use to Bank and passes on to tevobase and the general
// ledger; both act once per load.
#pragma once

#include "dictionary/library.h"

namespace tevo::tevobank {

TEVO_LIBRARY_NAMES

} // namespace tevo::tevobank
