// MDISynchronization: keeps windows of different logical threads from
// opening and taking the focus at the same time. A window that opens or
// gains the focus holds the one process-wide critical section until the
// model reports it active (or minimised); only then do its own open-window
// and gain-focus handling run. A window procedure makes one object for its
// window and passes every event through TakeEvent first, or adds it to its
// WindowManager with AddItem.
//
// Invariants:
// - One section for the process, made once with the library: the runtime's
//   cooperative CriticalSection, so a waiting logical thread yields, and
//   the holder may enter again (two windows of one thread both hold it).
// - An object enters the section at most once and leaves only what it
//   entered (Locked); destroying it releases only what it holds.
// - Every notification goes from the window's thread to itself; events
//   are posted again to the window they came for.
// - Once the deferred close has been posted (CloseFlag), every event passes.
// - An object is used on its window's thread only; its flags need no lock.
#pragma once

#include <cstdint>

#include "framework/windowcomponent.h"
#include "runtime/threads/event.h"
#include "runtime/threads/threads_locks.h"

namespace tevo {

class MDISynchronization : public WindowComponent {
public:
    // Waits for the section, then lets the first gain-focus pass.
    MDISynchronization();
    // Gives the other threads a turn, then releases the section if held.
    ~MDISynchronization() override;
    MDISynchronization(const MDISynchronization &) = delete;
    MDISynchronization &operator=(const MDISynchronization &) = delete;

    void Wait();
    void Release();
    // The target window's current event: 1 = the synchronisation's own,
    // the window must not handle it; 0 = handle it as usual.
    std::uint8_t TakeEvent();
    // As a window component, for event e of its window: the same answer.
    bool TakeEvent(const Event &e) override;

    // The process's one section.
    static CriticalSection &Section();

    std::uint8_t CloseFlag = 0;
    std::uint8_t OpenFlag = 0;
    std::uint8_t GainFlag = 0;
    std::uint8_t Locked = 0;

private:
    bool activeOrMinimised() const;
    void postAgain(int code) const;
    int window_ = 0;   // the window whose events it takes, from its first event
};

} // namespace tevo
