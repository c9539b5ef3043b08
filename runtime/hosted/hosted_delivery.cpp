// The queues of hosted work per logical thread (hosted_delivery.h), guarded
// by one mutex because controls may raise from OS threads of their own.
// Work runs outside the lock: an item may queue more.
#include "runtime/hosted/hosted_delivery.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "runtime/threads/local.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

struct Item {
    std::function<void()> run;
    std::function<void()> drop;
};

std::mutex &guard()
{
    static std::mutex m;
    return m;
}

std::map<int, std::deque<Item>> &queues()
{
    static std::map<int, std::deque<Item>> q;
    return q;
}

bool threadAlive(int thread)
{
    Scheduler *s = Scheduler::instance();
    return s && thread > 0 && s->alive(thread);
}

// The items of threads that ended, taken out to be dropped outside the lock.
std::vector<Item> takeOrphans()
{
    std::vector<Item> out;
    auto &q = queues();
    for (auto it = q.begin(); it != q.end();) {
        if (threadAlive(it->first)) {
            ++it;
            continue;
        }
        for (auto &item : it->second)
            out.push_back(std::move(item));
        it = q.erase(it);
    }
    return out;
}

void dropAll(std::vector<Item> &items)
{
    for (auto &item : items)
        if (item.drop)
            item.drop();
}

// Takes a thread's queue out, to be dropped outside the lock.
std::vector<Item> takeQueueOf(int thread)
{
    std::vector<Item> out;
    std::lock_guard lock(guard());
    if (auto it = queues().find(thread); it != queues().end()) {
        for (auto &item : it->second)
            out.push_back(std::move(item));
        queues().erase(it);
    }
    return out;
}

// Lives in a thread's per-thread data, so the thread's queue goes when the
// thread does: what it never looked at is dropped then, and its completions
// run at once rather than at some later delivery to another thread.
struct QueueOwner {
    explicit QueueOwner(int t) : thread(t) {}
    QueueOwner(const QueueOwner &) = delete;
    QueueOwner &operator=(const QueueOwner &) = delete;
    ~QueueOwner()
    {
        std::vector<Item> left = takeQueueOf(thread);
        dropAll(left);
    }
    int thread;
};

// For the current logical thread when it is `thread`; elsewhere (start-up,
// a foreign OS thread) there is no per-thread data that ends with a thread.
void ownQueue(int thread)
{
    static ThreadLocal<QueueOwner> owner;
    Scheduler *s = Scheduler::instance();
    if (thread > 0 && s && s->inLogicalThread() && s->current() == thread && !owner.exists())
        owner.emplace(thread);
}

} // namespace

void deliverOnThread(int thread, std::function<void()> run, std::function<void()> drop)
{
    ownQueue(thread);
    std::vector<Item> orphans;
    bool queued = false, wake = false;   // queued: the thread is there
    {
        std::lock_guard lock(guard());
        orphans = takeOrphans();
        if (threadAlive(thread)) {
            auto &q = queues()[thread];
            // One wake-up for a run of items: the loop drains them all.
            wake = q.empty();
            q.push_back({std::move(run), std::move(drop)});
            queued = true;
        }
    }
    if (wake)
        POST(event::HostedWork, 0, thread);
    if (!queued && drop)
        orphans.push_back({{}, std::move(drop)});
    dropAll(orphans);
}

int runHostedWork()
{
    const int self = THREAD();
    ownQueue(self);
    int done = 0;
    for (;;) {
        Item item;
        {
            std::lock_guard lock(guard());
            auto it = queues().find(self);
            if (it == queues().end() || it->second.empty())
                return done;
            item = std::move(it->second.front());
            it->second.pop_front();
        }
        if (item.run)
            item.run();
        ++done;
    }
}

int hostedWorkWaiting(int thread)
{
    std::lock_guard lock(guard());
    auto it = queues().find(thread);
    return it == queues().end() ? 0 : int(it->second.size());
}

} // namespace tevo
