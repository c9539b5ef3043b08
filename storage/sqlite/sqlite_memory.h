// The memory SQLite takes, from free lists each thread keeps by size.
//
// A statement's every run allocates its cursors and the records it builds
// and frees them at its end: a save runs some fifty statements and makes
// about a thousand such allocations, most of them small and of a few sizes.
// The system allocator keeps only a handful of blocks of one size at hand
// and goes to its slower paths for the rest; these lists keep enough.
//
// Invariants:
//   - every block starts 16 bytes past the start of a block of the system
//     allocator, whose first 8 bytes tell its size class (or, for a block
//     too large for any class, its size): a block may be freed or resized
//     on any thread, whichever thread took it;
//   - a thread's lists hold at most a bounded number of blocks of each
//     class, handed back to the system allocator when the thread ends;
//     a block freed after that goes straight back to it;
//   - SQLite is configured with this before it starts, once a process,
//     and the settings every connection relies on go with it; built with
//     the address sanitizer, SQLite keeps the system allocator, whose
//     every use the sanitizer checks, and connections keep no lookaside
//     slots of their own.
#pragma once

namespace tevo {

// SQLite's process-wide settings, made before its first use (any later
// call does nothing). Every path that opens a database calls it first.
void configureSqlite();

} // namespace tevo
