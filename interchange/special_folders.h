// The user's and the system's well-known folders for the interchange code:
// SpecialFolder, CSIDLFolder, ISystemFolder and the CreateDir forms that
// write into a caller's fixed-width text.
//
// They live in the runtime (runtime/system/folders.h); this header only
// gives the interchange code one place to include them from, so nothing is
// built twice.
#pragma once

#include "runtime/system/folders.h"
