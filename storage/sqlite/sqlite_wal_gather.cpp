// The write-ahead log's gathered writes (see sqlite_wal_gather.h). A save
// writes some ninety pages to the log, each as a frame header and a page:
// nearly two hundred system calls a commit, where one write does.
#include "storage/sqlite/sqlite_wal_gather.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace tevo {

namespace {

// Gathered bytes are written once they pass this, so a large frame (a
// load of many records) holds no more than this much in memory.
constexpr std::size_t kMostGathered = std::size_t(1) << 20;

sqlite3_vfs *root = nullptr;   // the system's default VFS

struct GatherFile {
    sqlite3_file base;                   // first: SQLite sees this
    sqlite3_file *real;                  // the root VFS's file, just after this struct
    bool log;                            // a write-ahead log: writes are gathered
    std::vector<char> *gathered;         // bytes not yet written, from `start`
    sqlite3_int64 start;
};

GatherFile *self(sqlite3_file *f) { return reinterpret_cast<GatherFile *>(f); }
sqlite3_file *real(sqlite3_file *f) { return self(f)->real; }

// The root's write takes no more than 128 KiB at a time (it masks the
// length), as SQLite never asks more of it: the run goes in pieces.
constexpr std::size_t kLargestWrite = std::size_t(1) << 16;

int flush(GatherFile *g)
{
    if (!g->log || g->gathered->empty())
        return SQLITE_OK;
    const std::vector<char> &b = *g->gathered;
    int rc = SQLITE_OK;
    for (std::size_t at = 0; at < b.size() && rc == SQLITE_OK; at += kLargestWrite) {
        const std::size_t n = std::min(kLargestWrite, b.size() - at);
        rc = g->real->pMethods->xWrite(g->real, b.data() + at, int(n), g->start + sqlite3_int64(at));
    }
    g->gathered->clear();
    return rc;
}

int xClose(sqlite3_file *f)
{
    GatherFile *g = self(f);
    int rc = flush(g);
    const int closed = g->real->pMethods ? g->real->pMethods->xClose(g->real) : SQLITE_OK;
    delete g->gathered;
    g->gathered = nullptr;
    return rc == SQLITE_OK ? closed : rc;
}

int xRead(sqlite3_file *f, void *p, int n, sqlite3_int64 off)
{
    if (int rc = flush(self(f)); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xRead(real(f), p, n, off);
}

int xWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 off)
{
    GatherFile *g = self(f);
    if (!g->log)
        return g->real->pMethods->xWrite(g->real, p, n, off);
    std::vector<char> &b = *g->gathered;
    const sqlite3_int64 end = g->start + sqlite3_int64(b.size());
    // A write that starts within the gathered run or just after it joins
    // it (SQLite rewrites a frame in place, or the next transaction starts
    // where a rolled-back one did); any other starts a run of its own.
    if (b.empty() || off < g->start || off > end) {
        if (int rc = flush(g); rc != SQLITE_OK)
            return rc;
        g->start = off;
    }
    const std::size_t at = std::size_t(off - g->start);
    if (at + std::size_t(n) > b.size())
        b.resize(at + std::size_t(n));
    std::memcpy(b.data() + at, p, std::size_t(n));
    return b.size() >= kMostGathered ? flush(g) : SQLITE_OK;
}

int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    if (int rc = flush(self(f)); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file *f, int flags)
{
    if (int rc = flush(self(f)); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}

int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    if (int rc = flush(self(f)); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xFileSize(real(f), size);
}

int xLock(sqlite3_file *f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file *f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file *f, int *out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }

int xFileControl(sqlite3_file *f, int op, void *arg)
{
    if (int rc = flush(self(f)); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file *f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file *f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int xShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **p)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
int xShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file *f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file *f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }

int xFetch(sqlite3_file *f, sqlite3_int64 off, int n, void **p)
{
    if (int rc = flush(self(f)); rc != SQLITE_OK)
        return rc;
    return real(f)->pMethods->xFetch(real(f), off, n, p);
}
int xUnfetch(sqlite3_file *f, sqlite3_int64 off, void *p) { return real(f)->pMethods->xUnfetch(real(f), off, p); }

// One table for every file; the calls of a later version are reached only
// when the root's file has them (its version is passed on below).
const sqlite3_io_methods kMethods = {
    3,          xClose,     xRead,       xWrite,        xTruncate,   xSync,  xFileSize,
    xLock,      xUnlock,    xCheckReservedLock,         xFileControl, xSectorSize,
    xDeviceCharacteristics, xShmMap,     xShmLock,      xShmBarrier, xShmUnmap,
    xFetch,     xUnfetch,
};
const sqlite3_io_methods kMethodsV2 = {
    2,          xClose,     xRead,       xWrite,        xTruncate,   xSync,  xFileSize,
    xLock,      xUnlock,    xCheckReservedLock,         xFileControl, xSectorSize,
    xDeviceCharacteristics, xShmMap,     xShmLock,      xShmBarrier, xShmUnmap,
    nullptr,    nullptr,
};
const sqlite3_io_methods kMethodsV1 = {
    1,          xClose,     xRead,       xWrite,        xTruncate,   xSync,  xFileSize,
    xLock,      xUnlock,    xCheckReservedLock,         xFileControl, xSectorSize,
    xDeviceCharacteristics, nullptr,     nullptr,       nullptr,     nullptr,
    nullptr,    nullptr,
};

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    GatherFile *g = self(f);
    g->base.pMethods = nullptr;
    g->real = reinterpret_cast<sqlite3_file *>(g + 1);
    g->log = (flags & SQLITE_OPEN_WAL) != 0;
    g->gathered = nullptr;
    g->start = 0;
    const int rc = root->xOpen(root, name, g->real, flags, outFlags);
    if (rc != SQLITE_OK || !g->real->pMethods) {
        // SQLite calls xClose only on a file whose methods are set.
        if (g->real->pMethods)
            g->real->pMethods->xClose(g->real);
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    g->gathered = new (std::nothrow) std::vector<char>;
    if (!g->gathered) {
        g->real->pMethods->xClose(g->real);
        return SQLITE_NOMEM;
    }
    const int version = g->real->pMethods->iVersion;
    g->base.pMethods = version >= 3 ? &kMethods : version == 2 ? &kMethodsV2 : &kMethodsV1;
    return SQLITE_OK;
}

// Everything but opening is the root's.
int xDelete(sqlite3_vfs *, const char *name, int syncDir) { return root->xDelete(root, name, syncDir); }
int xAccess(sqlite3_vfs *, const char *name, int flags, int *out) { return root->xAccess(root, name, flags, out); }
int xFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return root->xFullPathname(root, name, n, out);
}
void *xDlOpen(sqlite3_vfs *, const char *name) { return root->xDlOpen(root, name); }
void xDlError(sqlite3_vfs *, int n, char *out) { root->xDlError(root, n, out); }
void (*xDlSym(sqlite3_vfs *, void *h, const char *sym))(void) { return root->xDlSym(root, h, sym); }
void xDlClose(sqlite3_vfs *, void *h) { root->xDlClose(root, h); }
int xRandomness(sqlite3_vfs *, int n, char *out) { return root->xRandomness(root, n, out); }
int xSleep(sqlite3_vfs *, int us) { return root->xSleep(root, us); }
int xCurrentTime(sqlite3_vfs *, double *out) { return root->xCurrentTime(root, out); }
int xGetLastError(sqlite3_vfs *, int n, char *out) { return root->xGetLastError(root, n, out); }
int xCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out) { return root->xCurrentTimeInt64(root, out); }
int xSetSystemCall(sqlite3_vfs *, const char *name, sqlite3_syscall_ptr p)
{
    return root->xSetSystemCall(root, name, p);
}
sqlite3_syscall_ptr xGetSystemCall(sqlite3_vfs *, const char *name) { return root->xGetSystemCall(root, name); }
const char *xNextSystemCall(sqlite3_vfs *, const char *name) { return root->xNextSystemCall(root, name); }

constexpr const char *kName = "tevo-wal-gather";

} // namespace

const char *sqliteWalGatherVfs()
{
    static std::once_flag registered;
    static sqlite3_vfs vfs{};
    static bool ok = false;
    std::call_once(registered, [] {
        root = sqlite3_vfs_find(nullptr);
        if (!root || root->iVersion < 3)
            return;
        vfs = {3,        int(sizeof(GatherFile)) + root->szOsFile,
               root->mxPathname, nullptr, kName, nullptr,
               xOpen,    xDelete, xAccess, xFullPathname, xDlOpen, xDlError, xDlSym, xDlClose,
               xRandomness, xSleep, xCurrentTime, xGetLastError, xCurrentTimeInt64,
               xSetSystemCall, xGetSystemCall, xNextSystemCall};
        ok = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    });
    // Without it (an unusual root), connections use the default VFS.
    return ok ? kName : nullptr;
}

} // namespace tevo
