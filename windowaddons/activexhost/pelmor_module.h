// The state the outside-control host shares across every object and thread
// of the process (module PelmorCommon): its two locks, the markers, the
// counters and the process-wide queues; and each logical thread's registry
// of containers (OcxRegistryQ).
//
// tevobase's start-up makes the state and its shut-down frees it; code that
// runs without the library started (plain unit tests) gets it made on first
// use. A start-up after a shut-down begins afresh.
//
// Invariants:
// - Everything here but the locks themselves and CallbackLock's two marks
//   is changed only inside ModuleLock.
// - The busy lock keeps two marks: BusyHeld (a holder of BusyLock_Apply)
//   and BusyLookups (callbacks looking up a registry, under CallbackLock);
//   a callback never clears a holder's mark, and a new holder waits while
//   either is set.
// - InitHolder names the object that holds the init marker (nullptr when
//   it is free); only that object releases it, or a waiter that has waited
//   kInitTakeOverHundredths, which says so in the trace.
// - No lock here is held across a wait or a call into a control.
#pragma once

#include <cstdint>

#include "runtime/threads/clock.h"
#include "runtime/threads/local.h"
#include "runtime/threads/threads_locks.h"
#include "windowaddons/activexhost/pelmor_records.h"

namespace tevo {

class PelmorCommonClass;

struct PelmorModule {
    PelmorModule();

    CriticalSection ModuleLock;
    CriticalSection CallbackLock;

    // The busy lock: a holder, and the callbacks' look-ups in progress.
    bool BusyHeld = false;
    int BusyLookups = 0;

    // The init marker of kind-"F" objects and who holds it since when.
    std::uint8_t InitMarker = 0;
    const PelmorCommonClass *InitHolder = nullptr;
    Millis InitSince{0};

    std::uint8_t PrepareMarker = 0;
    std::uint8_t KillMarker = 0;

    std::int32_t PreparedCount = 0;
    std::int32_t CompletedCount = 0;
    std::uint8_t SplashShown = 0;
    std::uint8_t ModuleTrapMouseMovements = 0;

    TypedQueue<PelmorSubclass> SubclassRegistryQ;
    TypedQueue<PelmorPendingTask> PendingTaskQ;
    TypedQueue<PelmorThemeFile> ThemeFileQ;
};

// How long a kind-"F" object waits for the init marker before it takes it
// over from an object that never completed (hundredths).
inline constexpr long kInitTakeOverHundredths = 1000;

// The process's state, made when missing.
PelmorModule &pelmorModule();
// Made by tevobase's start-up (once; again after a shut-down), freed by its
// shut-down.
void pelmorModuleStartup();
void pelmorModuleShutdown();
// Whether the state exists now (for tests that check it was freed).
bool pelmorModuleExists();

// The current logical thread's registry of containers (OcxRegistryQ).
PelmorOcxRegistry &pelmorOcxRegistry();
// How many entries the current thread's registry holds, without making one.
std::size_t pelmorOcxRegistryCount();

} // namespace tevo
