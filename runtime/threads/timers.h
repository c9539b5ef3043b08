// The timers of logical threads: one per (thread, owner), where the owner is
// a window or anything else that wants timer events on that thread.
//
// A timer with period p armed at t is due at t+p, t+2p, ...; when the
// clock has jumped over several periods it is due once and its next time is
// the first one after now (no bursts). Due timers come out ordered by due
// time, then by the order in which they were armed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/threads/clock.h"

namespace tevo {

class TimerTable {
public:
    struct Due {
        int thread;
        int owner;
    };

    // Arms (or re-arms, from now) the timer; a period of 0 or less removes it.
    void set(int thread, int owner, Millis period, Millis now);
    Millis period(int thread, int owner) const;
    void removeThread(int thread);
    std::vector<Due> takeDue(Millis now);
    std::optional<Millis> nextDue() const;

private:
    struct Entry {
        int thread;
        int owner;
        Millis period;
        Millis due;
        std::uint64_t armed;
    };
    std::vector<Entry> entries_;
    std::uint64_t armings_ = 0;
};

} // namespace tevo
