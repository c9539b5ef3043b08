// The system's date and clock held at a fixed moment while a test lives,
// so that a wait that reads them ends when the test moves them, never when
// real time passes; the machine's clock is back when it ends.
#pragma once

#include "runtime/values/datetime.h"

namespace tevo::testing {

struct HeldClock {
    HeldClock(Date today, Time clock)
    {
        setToday(today);
        setClock(clock);
    }
    ~HeldClock()
    {
        setClock(0);
        setToday(0);
    }
    HeldClock(const HeldClock &) = delete;
    HeldClock &operator=(const HeldClock &) = delete;
};

} // namespace tevo::testing
