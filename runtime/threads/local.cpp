// Per-thread data of logical threads: the slot table and the switch.
//
// The current set is a plain pointer: only the scheduler's OS thread reads
// or writes it, which claimThreadData makes checkable. An attached foreign
// OS thread finds its own set through the one thread_local of the runtime,
// which is the mechanism of per-thread data, not data of the system.
#include "runtime/threads/local.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace tevo {

namespace {

ThreadData *current = nullptr;
std::atomic<std::thread::id> home{};

ThreadData &outside()
{
    static ThreadData data;
    return data;
}

// The calling OS thread's own set while a ForeignThread attaches it.
struct Attachment {
    ThreadData *data = nullptr;
    int depth = 0;
};
thread_local Attachment attachment;

} // namespace

void ThreadData::place(std::size_t slot, void *object, void (*destroy)(void *))
{
    erase(slot);
    if (slot >= objects_.size())
        objects_.resize(slot + 1);
    objects_[slot] = {object, destroy};
    order_.push_back(slot);
}

void ThreadData::erase(std::size_t slot)
{
    if (slot >= objects_.size() || !objects_[slot].object)
        return;
    Entry e = objects_[slot];
    objects_[slot] = {};
    std::erase(order_, slot);
    e.destroy(e.object);
}

void ThreadData::destroyAll()
{
    while (!order_.empty())
        erase(order_.back());
}

ThreadData &currentThreadData()
{
    // The scheduler's own thread, by far the most frequent caller, is never
    // attached: it needs no look at the thread-local pointer.
    const std::thread::id owner = home.load(std::memory_order_relaxed);
    if (owner != std::thread::id{} && owner == std::this_thread::get_id())
        return current ? *current : outside();
    if (attachment.data)
        return *attachment.data;
    return schedulerThreadData();
}

void requireSchedulerThread(const char *what)
{
    if (attachment.data)
        throw std::logic_error(std::string(what) + ": not on an attached foreign OS thread");
    std::thread::id owner = home.load(std::memory_order_relaxed);
    if (owner != std::thread::id{} && owner != std::this_thread::get_id())
        throw std::logic_error(std::string(what) + ": used from a foreign OS thread");
}

ThreadData &schedulerThreadData()
{
    if (attachment.data)
        throw std::logic_error("per-thread data of logical threads used from an attached foreign OS thread");
    std::thread::id owner = home.load(std::memory_order_relaxed);
    if (owner != std::thread::id{} && owner != std::this_thread::get_id())
        throw std::logic_error("per-thread data used from a foreign OS thread");
    return current ? *current : outside();
}

void switchThreadData(ThreadData *data) { current = data; }

int attachThreadData()
{
    if (attachment.depth++ == 0)
        attachment.data = new ThreadData;
    return attachment.depth;
}

void detachThreadData()
{
    if (attachment.depth == 0)
        throw std::logic_error("detachThreadData: the thread is not attached");
    if (--attachment.depth > 0)
        return;
    // Destroyed while still attached, so destructors may use per-thread data.
    attachment.data->destroyAll();
    delete attachment.data;
    attachment.data = nullptr;
}

int attachDepth() { return attachment.depth; }

void claimThreadData() { home.store(std::this_thread::get_id()); }

void unclaimThreadData() { home.store(std::thread::id{}); }

std::size_t newThreadSlot()
{
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

} // namespace tevo
