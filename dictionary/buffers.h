// The record buffers of the dictionary's files and the accessors that reach
// them.
//
// A file's accessor (an empty constant named by the file's prefix, e.g.
// `TRN`) leads to the current logical thread's buffer of a per-thread file,
// made clear on the thread's first use and destroyed when the thread ends,
// or to the one buffer of a process-wide file, shared by every logical
// thread and by no other OS thread.
// `TRN->DATE` is a field, `*TRN` the whole record, `TRN->SysIdKey` a key.
// A record is plain bytes: copying one copies its bytes, and sameRecord
// compares them all, so a copy taken earlier tells whether anything changed.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "runtime/threads/local.h"

namespace tevo {

enum class FileScope : std::uint8_t { PerThread, PerProcess };

// What both kinds of accessor offer, given where Self keeps its buffer.
template <class Self, class R>
class BufferAccess {
public:
    using Record = R;

    R *operator->() const { return &Self::current(); }
    R &operator*() const { return Self::current(); }
    static void *address() { return &Self::current(); }
};

template <class R>
class ThreadBuffer : public BufferAccess<ThreadBuffer<R>, R> {
public:
    static constexpr FileScope scope = FileScope::PerThread;
    static R &current() { return slot().get(); }

private:
    static ThreadLocal<R> &slot()
    {
        static ThreadLocal<R> buffers(ThreadReach::SchedulerOnly);
        return buffers;
    }
};

template <class R>
class ProcessBuffer : public BufferAccess<ProcessBuffer<R>, R> {
public:
    static constexpr FileScope scope = FileScope::PerProcess;
    // Shared without a lock, which is sound only because every logical
    // thread runs on the scheduler's OS thread: a foreign OS thread is
    // refused (std::logic_error), attached or not, as the per-thread records
    // are.
    static R &current()
    {
        requireSchedulerThread("a process-wide record");
        static R buffer;
        return buffer;
    }
};

template <class R>
bool sameRecord(const R &a, const R &b)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

} // namespace tevo
