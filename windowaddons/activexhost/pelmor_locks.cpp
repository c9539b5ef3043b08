// The outside-control host's process-wide locks: ModuleLock around every
// change of the shared state, the busy lock with its two marks, and the
// init, prepare and kill markers of kind-"F" objects.
//
// Invariants: a marker's test and its setting are one step inside
// ModuleLock; a waiter yields between tries with no lock held; the busy
// lock's holder mark and the callbacks' look-up count are separate, so a
// callback never clears what a holder set; the init marker names its
// holder, is given back only by it, and is taken over (with a trace line)
// by a waiter that has waited kInitTakeOverHundredths.
#include "windowaddons/activexhost/pelmor_common.h"

#include <sstream>

#include "framework/criticalsection.h"
#include "runtime/system/trace.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

bool kindF(const PelmorCommonClass &o) { return o.InitType == std::string_view("F"); }

Millis schedulerNow()
{
    if (Scheduler *s = Scheduler::instance())
        return s->clock().now();
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

std::string describe(const PelmorCommonClass *o)
{
    std::ostringstream out;
    out << "object " << static_cast<const void *>(o);
    if (o && !o->AppName.str().empty())
        out << " (" << o->AppName.str() << ")";
    return out.str();
}

// Runs `step` inside ModuleLock.
template <class F>
auto locked(F &&step)
{
    CriticalProcedure hold(pelmorModule().ModuleLock);
    return step(pelmorModule());
}

} // namespace

// Process-wide state is changed only inside ModuleLock, whatever `force`
// says and whether the object is complete: an object still being set up
// changes the counters and queues as much as a complete one.
void PelmorCommonClass::CriticalLock_Apply(std::uint8_t) { pelmorModule().ModuleLock.enter(); }

void PelmorCommonClass::CriticalLock_Clear(std::uint8_t)
{
    CriticalSection &lock = pelmorModule().ModuleLock;
    if (lock.heldByMe())
        lock.leave();
}

void PelmorCommonClass::BusyLock_Apply(std::uint8_t force)
{
    if (!force && !InitCompleteFlag)
        return;
    if (busyHeld_)
        return;
    waitUntil([this] {
        return locked([this](PelmorModule &m) {
            if (m.BusyHeld || m.BusyLookups > 0)
                return false;
            m.BusyHeld = true;
            busyHeld_ = true;
            return true;
        });
    });
}

void PelmorCommonClass::BusyLock_Clear(std::uint8_t)
{
    // Only what this object took is given back: a clear without an apply
    // (the object completed in between) leaves another holder alone.
    if (!busyHeld_)
        return;
    locked([this](PelmorModule &m) {
        m.BusyHeld = false;
        busyHeld_ = false;
        return 0;
    });
}

void PelmorCommonClass::SetBusyMarker()
{
    PelmorModule &m = pelmorModule();
    CriticalProcedure hold(m.CallbackLock);
    ++m.BusyLookups;
}

void PelmorCommonClass::ClearBusyMarker()
{
    PelmorModule &m = pelmorModule();
    CriticalProcedure hold(m.CallbackLock);
    if (m.BusyLookups > 0)
        --m.BusyLookups;
}

void PelmorCommonClass::InitLock_Apply()
{
    if (!kindF(*this))
        return;
    const Millis began = schedulerNow();
    const Millis limit = millisOfHundredths(kInitTakeOverHundredths);
    waitUntil([&] {
        return locked([&](PelmorModule &m) {
            if (m.InitMarker && m.InitHolder != this) {
                if (schedulerNow() - began < limit)
                    return false;
                traceLine("PelmorCommon: " + describe(this) + " took the init marker over from "
                          + describe(m.InitHolder) + ", which did not complete its initialisation in "
                          + std::to_string(kInitTakeOverHundredths / 100) + " seconds");
            }
            m.InitMarker = 1;
            m.InitHolder = this;
            m.InitSince = schedulerNow();
            return true;
        });
    });
}

void PelmorCommonClass::InitLock_Clear()
{
    if (kindF(*this))
        releaseInitMarker();
}

void PelmorCommonClass::releaseInitMarker()
{
    if (!pelmorModuleExists())
        return;
    locked([this](PelmorModule &m) {
        if (m.InitHolder == this) {
            m.InitMarker = 0;
            m.InitHolder = nullptr;
        }
        return 0;
    });
}

void PelmorCommonClass::PrepareLock_Apply()
{
    if (kindF(*this))
        locked([](PelmorModule &m) { return m.PrepareMarker = 1; });
}

void PelmorCommonClass::PrepareLock_Clear()
{
    if (kindF(*this))
        locked([](PelmorModule &m) { return m.PrepareMarker = 0; });
}

void PelmorCommonClass::KillLock_Apply()
{
    if (kindF(*this))
        locked([](PelmorModule &m) { return m.KillMarker = 1; });
}

void PelmorCommonClass::KillLock_Clear()
{
    if (kindF(*this))
        locked([](PelmorModule &m) { return m.KillMarker = 0; });
}

} // namespace tevo
