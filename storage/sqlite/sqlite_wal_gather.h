// A VFS over the system's default one that hands the write-ahead log's
// writes to the file system gathered, one write for each run of them,
// instead of two small writes for every page of a transaction.
//
// Invariants:
//   - every byte SQLite writes to a log reaches the file before the log
//     is flushed, read, sized, truncated or closed, and at the same
//     offset: the file holds exactly what it would have held written
//     through, at every point where SQLite or anyone else could look;
//   - a commit becomes visible to other connections only after SQLite has
//     flushed the log (synchronous=FULL), so no reader ever meets a frame
//     still gathered here;
//   - databases, journals and the shared-memory index go straight
//     through; nothing here opens a descriptor of its own.
#pragma once

namespace tevo {

// The name of the VFS, registered (not as the default) on first call.
const char *sqliteWalGatherVfs();

} // namespace tevo
