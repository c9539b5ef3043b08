// Per-thread data of logical threads: ThreadData and ThreadLocal<T>.
//
// Every logical thread owns one ThreadData; code running outside any logical
// thread (start-up before the scheduler runs, plain unit tests) uses one set
// of its own. A ThreadLocal<T> is a slot number; its instance for the current
// thread is made on first use (or placed by a thread-start hook) and lives in
// that thread's ThreadData until the thread ends, when the instances are
// destroyed in the reverse order of their making. Slots are never reused, so
// a slot outliving its ThreadLocal object is harmless.
//
// This is the system's per-thread storage: code never uses C++ thread_local
// for it. The OS thread that runs the scheduler uses it; so does a foreign
// OS thread while a ForeignThread attaches it (threads.h), with a set of its
// own destroyed at the detach. Slots made with ThreadReach::SchedulerOnly
// (the dictionary's records and managers, the data set's connections and
// holds, windows) stay refused there. Any other foreign OS thread that
// touches per-thread data gets std::logic_error.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace tevo {

class ThreadData {
public:
    ThreadData() = default;
    ThreadData(const ThreadData &) = delete;
    ThreadData &operator=(const ThreadData &) = delete;
    ~ThreadData() { destroyAll(); }

    void *find(std::size_t slot) const { return slot < objects_.size() ? objects_[slot].object : nullptr; }
    // Stores a new instance (destroying one already there).
    void place(std::size_t slot, void *object, void (*destroy)(void *));
    // Destroys the instance of one slot, if any.
    void erase(std::size_t slot);
    // Destroys every instance, newest first; instances made by a destructor
    // on the way are destroyed too.
    void destroyAll();
    std::size_t count() const { return order_.size(); }

private:
    struct Entry {
        void *object = nullptr;
        void (*destroy)(void *) = nullptr;
    };
    std::vector<Entry> objects_;    // by slot
    std::vector<std::size_t> order_;  // slots in the order their instances were made
};

// Who may have an instance of a slot: SchedulerOnly refuses an attached
// foreign OS thread as well (std::logic_error), for data that only logical
// threads may share or that belongs to their windows and files.
enum class ThreadReach { Attached, SchedulerOnly };

// The data of the current logical thread (or of the outside context, or of
// an attached foreign OS thread).
ThreadData &currentThreadData();
// The same, refusing every OS thread but the scheduler's, attached or not.
ThreadData &schedulerThreadData();
// Throws std::logic_error (naming what) unless the caller may use
// schedulerThreadData().
void requireSchedulerThread(const char *what);
// ForeignThread's side: the calling OS thread's own set, made by the first
// attach and destroyed (newest instance first) by the matching last detach;
// nested attaches share it. attachThreadData answers the nesting depth.
int attachThreadData();
void detachThreadData();
// How often the calling OS thread is attached now; 0 when it is not.
int attachDepth();
// Used by the scheduler when it switches threads; nullptr means outside.
void switchThreadData(ThreadData *data);
// The scheduler's OS thread claims per-thread data while it exists; with no
// claim any OS thread may use the outside set.
void claimThreadData();
void unclaimThreadData();
std::size_t newThreadSlot();

template <class T>
class ThreadLocal {
public:
    explicit ThreadLocal(ThreadReach reach = ThreadReach::Attached) : slot_(newThreadSlot()), reach_(reach) {}
    ThreadLocal(const ThreadLocal &) = delete;
    ThreadLocal &operator=(const ThreadLocal &) = delete;

    // The current thread's instance, default-constructed on first use.
    T &get() {
        if (T *p = find())
            return *p;
        return emplace();
    }
    T &operator*() { return get(); }
    T *operator->() { return &get(); }

    // Makes the current thread's instance from the arguments, replacing one
    // already there.
    template <class... Args>
    T &emplace(Args &&...args) {
        ThreadData &d = data();   // refuses before anything is made
        T *p = new T(std::forward<Args>(args)...);
        d.place(slot_, p, [](void *o) { delete static_cast<T *>(o); });
        return *p;
    }
    // The current thread's instance, or nullptr when it has none yet.
    T *find() const { return static_cast<T *>(data().find(slot_)); }
    bool exists() const { return find() != nullptr; }
    // Destroys the current thread's instance now.
    void reset() { data().erase(slot_); }

private:
    ThreadData &data() const
    {
        return reach_ == ThreadReach::SchedulerOnly ? schedulerThreadData() : currentThreadData();
    }

    std::size_t slot_;
    ThreadReach reach_;
};

} // namespace tevo
