// The interchange code's one include for the user's and the system's
// standard folders (documents, application data, temporary files, ...)
// and for making a folder under one of them.
//
// The folders themselves are the runtime's (runtime/system/folders.h);
// nothing is built here, so there is one copy of them.
#pragma once

#include "runtime/system/folders.h"
