// The setup and utilities library's frame: its start-up and shut-down, and
// the INIT and KILL every program calls once.
//
// INIT adopts the managers given (null keeps the library's own), gives the
// calling thread's managers of the library's files the error manager in
// use, and passes the call on, with its arguments as received, to the
// general ledger and the cash book; KILL passes on the same way. Both act
// on their first call only.
#pragma once

#include "framework/errorclass.h"
#include "framework/iniclass.h"
#include "utilities/library_frame.h"

namespace tevo::tevoutil {

void INIT(ErrorClass *errors, INIClass *ini);
void KILL();

// The library's frame (its managers in use, its flags).
LibraryFrame &frame();

} // namespace tevo::tevoutil
