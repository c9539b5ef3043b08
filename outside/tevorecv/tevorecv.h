// The receivables stand-in: what this system calls of it. Its frame (INIT and
// KILL, once each).
#pragma once

#include "framework/errorclass.h"
#include "framework/iniclass.h"
#include "utilities/library_frame.h"

namespace tevo::tevorecv {

void INIT(ErrorClass *errors, INIClass *ini);
void KILL();
LibraryFrame &frame();

} // namespace tevo::tevorecv
