// Special folders as tevobase exports them: SpecialFolder, CSIDLFolder and
// the interface ISystemFolder, with the forms on a caller's CSTRING.
//
// They are the runtime's own (runtime/system/folders.h), built once there
// and named here for the libraries that reach them through tevobase.
#pragma once

#include "runtime/system/folders.h"
