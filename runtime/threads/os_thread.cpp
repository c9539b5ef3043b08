// A real OS thread started on the runtime's behalf: the stack, the
// attachment and the start handshake that makes the number known.
#include "runtime/threads/os_thread.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"

namespace tevo {

// Runs a callable on a new pthread and lets its owner wait for the end. The starter and the new
// thread share one state block, each with its own reference. start() blocks until the new thread
// has attached and published its number; the thread then runs the body, detaches from the runtime,
// sets the ended flag and nudges the scheduler. join() waits for that flag before it reaps the
// pthread, and an empty state means no thread is held.
struct OsThread::State {
    std::function<void()> body;
    long stackSet = 0;
    std::size_t stackSize = 0;
    pthread_t handle{};
    std::mutex m;
    std::condition_variable numbered;
    bool haveNumber = false;
    int number = 0;
    std::atomic<bool> ended{false};
};

namespace {

std::size_t pageSize()
{
    const long p = sysconf(_SC_PAGESIZE);
    return p > 0 ? std::size_t(p) : 4096;
}

void *entry(void *arg)
{
    // The thread holds its own reference, so an owner that detaches and
    // goes away leaves the state to it.
    auto state = *static_cast<std::shared_ptr<OsThread::State> *>(arg);
    delete static_cast<std::shared_ptr<OsThread::State> *>(arg);
    {
        // The inner scope ends the attachment before ended is set, so whoever sees ended() true
        // knows the thread has let go of the runtime.
        ForeignThread attached;
        {
            std::lock_guard lock(state->m);
            state->number = attached.number();
            state->haveNumber = true;
        }
        state->numbered.notify_all();
        try {
            state->body();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "tevo: OS thread %d ended by an exception: %s\n", attached.number(), e.what());
        } catch (...) {
            std::fprintf(stderr, "tevo: OS thread %d ended by an exception\n", attached.number());
        }
        state->body = nullptr;   // what the body captured goes while attached
    }
    state->ended.store(true);
    // The nudge counts as progress, so a logical thread waiting in join() re-checks at the next
    // round instead of after its poll interval.
    if (Scheduler *s = Scheduler::instance())
        s->nudge();
    return nullptr;
}

} // namespace

OsThread::~OsThread()
{
    if (!state_)
        return;
    // join() throws on the thread itself, which would terminate the program from a destructor.
    if (isCurrent())
        pthread_detach(state_->handle);
    else
        join();
}

void OsThread::start(std::function<void()> body, long stack)
{
    if (state_)
        throw std::logic_error("OsThread::start: a thread is still held");
    auto state = std::make_shared<State>();
    state->body = std::move(body);
    state->stackSet = stack;
    const std::size_t page = pageSize();
    // A negative size becomes 0 before the unsigned cast, which would otherwise make it huge. With
    // 4096-byte pages, 1500000 rounds up to 1503232, and 0 gives the floor of 1048576.
    std::size_t size = std::max(Scheduler::kStackFloor, std::size_t(std::max(stack, 0L)));
    size = (size + page - 1) / page * page;
    state->stackSize = size;

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int err = pthread_attr_setstacksize(&attr, size);
    if (err == 0)
        err = pthread_attr_setguardsize(&attr, page);
    auto *arg = new std::shared_ptr<State>(state);
    if (err == 0)
        err = pthread_create(&state->handle, &attr, entry, arg);
    pthread_attr_destroy(&attr);
    if (err != 0) {
        // entry() frees this holder, but it never runs when creation fails.
        delete arg;
        throw std::system_error(err, std::generic_category(), "OsThread::start");
    }
    std::unique_lock lock(state->m);
    // The flag covers a notification sent before this wait begins.
    state->numbered.wait(lock, [&] { return state->haveNumber; });
    state_ = std::move(state);
}

int OsThread::number() const { return state_ ? state_->number : 0; }

long OsThread::stackSet() const { return state_ ? state_->stackSet : 0; }

std::size_t OsThread::stackSize() const { return state_ ? state_->stackSize : 0; }

bool OsThread::ended() const { return !state_ || state_->ended.load(); }

bool OsThread::isCurrent() const { return state_ && pthread_equal(state_->handle, pthread_self()); }

void OsThread::join()
{
    if (!state_)
        return;
    if (isCurrent())
        throw std::logic_error("OsThread::join: a thread cannot wait for itself");
    // On a logical thread the others run meanwhile; the end nudges.
    waitUntil([&] { return state_->ended.load(); });
    // Only the thread's last few steps can remain here, so this blocks briefly.
    pthread_join(state_->handle, nullptr);
    state_.reset();
}

} // namespace tevo
