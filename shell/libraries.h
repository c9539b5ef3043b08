// The libraries the program starts and stops, in the order it calls their
// INIT and KILL, with the entry points of each.
//
// An entry whose function is not there yet (its library does not export it
// yet) is passed over; wiring a library in is filling its entry. The order
// is fixed: tevoledg, tevoutil, tevorecv, tevojobs, tevopays, tevobank,
// tevotaxs, tevobase. Load hooks run in table order before ProgramMain and
// unload hooks in reverse order after it, both on the program's first
// thread.
#pragma once

#include <span>
#include <string_view>

#include "framework/errorclass.h"
#include "framework/iniclass.h"

namespace tevo::shell {

struct LibraryEntry {
    std::string_view name;
    void (*load)() = nullptr;                        // the library's start-up
    void (*init)(ErrorClass *, INIClass *) = nullptr;
    void (*kill)() = nullptr;
    void (*unload)() = nullptr;                      // the library's shut-down
};

std::span<const LibraryEntry> programLibraries();

} // namespace tevo::shell
