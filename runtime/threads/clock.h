// The clocks the scheduler reads: the steady clock of the machine, and a
// manual clock for tests that only moves when told (or when an idle
// scheduler skips to its next deadline). Under a manual clock, time-outs
// run out as fast as the scheduler can skip, so a test that waits for a
// foreign OS thread with a time-out uses the steady clock.
//
// Times are milliseconds on a monotonic scale; the system's own unit, the
// hundredth of a second, is converted at the edges (millisOfHundredths()).
#pragma once

#include <chrono>

namespace tevo {

using Millis = std::chrono::milliseconds;

constexpr Millis millisOfHundredths(long n) { return Millis(n * 10L); }

class Clock {
public:
    virtual ~Clock() = default;
    virtual Millis now() const = 0;
    // A clock that can be moved moves to t (never backwards) and returns
    // true; a real clock returns false and the caller has to wait.
    virtual bool skipTo(Millis t) = 0;
};

class SteadyClock final : public Clock {
public:
    Millis now() const override;
    bool skipTo(Millis) override { return false; }
};

class ManualClock final : public Clock {
public:
    Millis now() const override { return now_; }
    bool skipTo(Millis t) override;
    void advance(Millis d) { now_ += d; }

private:
    Millis now_{0};
};

} // namespace tevo
