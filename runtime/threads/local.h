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
// for it. Only the OS thread that runs the scheduler may touch it; a foreign
// OS thread that tries gets std::logic_error.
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

// The data of the current logical thread (or of the outside context).
ThreadData &currentThreadData();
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
    ThreadLocal() : slot_(newThreadSlot()) {}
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
        T *p = new T(std::forward<Args>(args)...);
        currentThreadData().place(slot_, p, [](void *o) { delete static_cast<T *>(o); });
        return *p;
    }
    // The current thread's instance, or nullptr when it has none yet.
    T *find() const { return static_cast<T *>(currentThreadData().find(slot_)); }
    bool exists() const { return find() != nullptr; }
    // Destroys the current thread's instance now.
    void reset() { currentThreadData().erase(slot_); }

private:
    std::size_t slot_;
};

} // namespace tevo
