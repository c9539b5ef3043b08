// SQLite's memory from per-thread free lists (see sqlite_memory.h).
#include "storage/sqlite/sqlite_memory.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace tevo {

namespace {

#if !defined(__SANITIZE_ADDRESS__)

// Classes of 16 bytes up to 512 and of 64 bytes up to 2 KiB, which holds a
// page of the cache with its header; larger blocks are the system's alone.
constexpr std::size_t kSmallStep = 16, kSmallest = 512, kLargeStep = 64, kLargest = 2048;
constexpr int kSmallClasses = int(kSmallest / kSmallStep);
constexpr int kClasses = kSmallClasses + int((kLargest - kSmallest) / kLargeStep);
// A block's header: its class, or its size with this bit for a large one.
constexpr std::uint64_t kLarge = std::uint64_t(1) << 63;
constexpr std::size_t kHeader = 16;   // keeps the system allocator's alignment

constexpr int classOf(std::size_t n)
{
    return n <= kSmallest ? int((n + kSmallStep - 1) / kSmallStep) - 1
                          : kSmallClasses + int((n - kSmallest + kLargeStep - 1) / kLargeStep) - 1;
}
constexpr std::size_t classSize(int c)
{
    return c < kSmallClasses ? std::size_t(c + 1) * kSmallStep
                             : kSmallest + std::size_t(c - kSmallClasses + 1) * kLargeStep;
}
static_assert(classOf(1) == 0 && classOf(16) == 0 && classOf(17) == 1 && classOf(kSmallest) == kSmallClasses - 1);
static_assert(classOf(kSmallest + 1) == kSmallClasses && classOf(kLargest) == kClasses - 1);
static_assert(classSize(classOf(kLargest)) == kLargest && classSize(classOf(kSmallest + 1)) == kSmallest + kLargeStep);

// The blocks a thread keeps of each class: enough for the cursors and
// records of the largest statements. A list grows only to the most blocks
// of its class that were in use at once, and never past these counts:
// some 3 MiB at the very most a thread.
constexpr std::uint16_t kKeptSmall = 256, kKeptLarge = 32;

std::uint64_t &tagOf(void *p) { return *reinterpret_cast<std::uint64_t *>(static_cast<char *>(p) - kHeader); }
void *baseOf(void *p) { return static_cast<char *>(p) - kHeader; }

// Plain data, read at any point of a thread's life: the lists of a thread
// are handed back by a separate object made when the thread first keeps a
// block, so that no use of them pays for a check of their construction.
// Initial-exec, as the library is loaded with every program that uses it
// (component libraries opened later find it loaded).
struct FreeLists {
    void *head[kClasses];
    std::uint16_t count[kClasses];
    bool armed;   // the hand-back below is made for this thread
    bool gone;    // handed back: the thread is ending
};
thread_local FreeLists lists __attribute__((tls_model("initial-exec"))) = {};

struct HandBack {
    ~HandBack()
    {
        lists.gone = true;
        for (int c = 0; c < kClasses; ++c)
            while (void *p = lists.head[c]) {
                lists.head[c] = *static_cast<void **>(p);
                std::free(baseOf(p));
            }
    }
};

void arm()
{
    thread_local HandBack handBack;
    (void)handBack;
    lists.armed = true;
}

void *fresh(std::size_t bytes, std::uint64_t tag)
{
    void *b = std::malloc(kHeader + bytes);
    if (!b)
        return nullptr;
    *static_cast<std::uint64_t *>(b) = tag;
    return static_cast<char *>(b) + kHeader;
}

void *take(int n)
{
    const auto bytes = std::size_t(n);
    if (bytes > kLargest)
        return fresh(bytes, kLarge | bytes);
    const int c = classOf(bytes);
    if (FreeLists &l = lists; !l.gone) {
        if (void *p = l.head[c]) {
            l.head[c] = *static_cast<void **>(p);
            --l.count[c];
            return p;
        }
    }
    return fresh(classSize(c), std::uint64_t(c));
}

void give(void *p)
{
    if (!p)
        return;
    const std::uint64_t tag = tagOf(p);
    if (FreeLists &l = lists; !(tag & kLarge) && !l.gone) {
        const int c = int(tag);
        if (l.count[c] < (c < kSmallClasses ? kKeptSmall : kKeptLarge)) {
            if (!l.armed)
                arm();
            *static_cast<void **>(p) = l.head[c];
            l.head[c] = p;
            ++l.count[c];
            return;
        }
    }
    std::free(baseOf(p));
}

int sizeOf(void *p)
{
    if (!p)
        return 0;
    const std::uint64_t tag = tagOf(p);
    return int(tag & kLarge ? tag & ~kLarge : classSize(int(tag)));
}

void *resize(void *p, int n)
{
    if (!p)
        return take(n);
    if (n <= sizeOf(p))
        return p;
    void *q = take(n);
    if (q) {
        std::memcpy(q, p, std::size_t(sizeOf(p)));
        give(p);
    }
    return q;
}

int roundUp(int n)
{
    const auto bytes = std::size_t(n);
    return int(bytes > kLargest ? (bytes + kSmallStep - 1) & ~(kSmallStep - 1) : classSize(classOf(bytes)));
}

int init(void *) { return SQLITE_OK; }
void shutdown(void *) {}

const sqlite3_mem_methods kLists = {take, give, resize, sizeOf, roundUp, init, shutdown, nullptr};

#endif

} // namespace

void configureSqlite()
{
    static std::once_flag configured;
    std::call_once(configured, [] {
#if !defined(__SANITIZE_ADDRESS__)
        sqlite3_config(SQLITE_CONFIG_MALLOC, &kLists);
#else
        // The system allocator stays, and no connection carves small blocks
        // out of lookaside slots of its own, which the sanitizer would see
        // as one block.
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
#endif
        // Memory statistics take a global mutex at every allocation and
        // nothing here reads them.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    });
}

} // namespace tevo
