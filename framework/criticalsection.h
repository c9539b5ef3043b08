// CriticalProcedure: holds a critical section for the life of a scope (or
// from Init to Kill), so that a procedure that returns early, or throws,
// never leaves the section held.
//
// The sections themselves are the runtime's cooperative CriticalSection
// and ReadWriteLock (runtime/threads/threads_locks.h): a logical thread that waits
// for one yields to the others, and the holder may enter again.
// Invariants: a CriticalProcedure holds at most one section at a time and
// leaves exactly what it entered.
#pragma once

#include "runtime/threads/threads_locks.h"

namespace tevo {

class CriticalProcedure {
public:
    CriticalProcedure() = default;
    explicit CriticalProcedure(CriticalSection &section) { Init(section); }
    ~CriticalProcedure() { Kill(); }
    CriticalProcedure(const CriticalProcedure &) = delete;
    CriticalProcedure &operator=(const CriticalProcedure &) = delete;

    // Enters the section (waiting for it), leaving one held before.
    void Init(CriticalSection &section)
    {
        Kill();
        section.enter();
        held_ = &section;
    }
    void Kill()
    {
        if (held_) {
            CriticalSection *s = held_;
            held_ = nullptr;
            s->leave();
        }
    }
    bool Holding() const { return held_ != nullptr; }

private:
    CriticalSection *held_ = nullptr;
};

} // namespace tevo
