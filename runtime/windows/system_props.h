// Properties of the system rather than of a window, addressed by number
// beside the window property table (props.cpp):
//
//   0x7A45  the current target window's identity; writing one (0 = none)
//           sets the thread's target
//   0x7A5B  the system's version text: "Linux " and the kernel release
//   0x7B28  the current printer: the program's (programPrinter()), else the
//           print spooler's default; "" when there is neither
//   0x7CBC  a display switch, kept for whoever reads it back; it changes
//           nothing here (the view repaints as the model changes)
//   0x7CBE  the program's instance identity: non-zero, the same for the
//           whole run (the process id)
//
// Any other number reads as "" and cannot be written.
#pragma once

#include "runtime/values/value.h"

namespace tevo {

Value systemProp(int number);
// False for a number that cannot be written.
bool setSystemProp(int number, const Value &v);

} // namespace tevo
