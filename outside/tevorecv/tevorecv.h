// The receivables stand-in: what this system calls of it. Its start-up, INIT
// and KILL follow the library protocol (dictionary/library.h): INIT gives
// the error manager in use to the files of its setup lists (CUSTOMER,
// SlPerson, Types) and those that refer to them (Jobs, Trans, SubTypes) and
// passes on to tevobase; both act once per load.
#pragma once

#include "dictionary/library.h"

namespace tevo::tevorecv {

TEVO_LIBRARY_NAMES

} // namespace tevo::tevorecv
