// The libraries the program starts and stops, in the order it calls their
// INIT and KILL, with the entry points of each.
//
// An entry whose function is not there is passed over. The order is fixed:
// tevoledg, tevoutil, tevorecv, tevojobs, tevopays, tevobank, tevotaxs,
// tevobase. The start-ups run before ProgramMain and the shut-downs after
// it, both on the program's first logical thread: the base library's
// start-up first (every other library reaches the files through the
// managers it builds), then the others' in table order; the others'
// shut-downs in reverse order, then the base library's last.
#pragma once

#include <span>
#include <string_view>
#include <vector>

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

// The library the others build on.
inline constexpr std::string_view kBaseLibrary = "tevobase";

// The entries in the order their start-ups run (the base library first,
// then the others in table order); the shut-downs run in the reverse.
std::vector<const LibraryEntry *> startUpOrder(std::span<const LibraryEntry> libraries);

} // namespace tevo::shell
