// The clocks the scheduler reads.
#include "runtime/threads/clock.h"

namespace tevo {

Millis SteadyClock::now() const
{
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

bool ManualClock::skipTo(Millis t)
{
    if (t > now_)
        now_ = t;
    return true;
}

} // namespace tevo
