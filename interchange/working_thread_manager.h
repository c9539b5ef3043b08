// WorkingThreadManager: one piece of work (the process) on a worker OS
// thread of its own, while the thread that started it (the calling thread)
// goes on with its windows; pause, resume and cancel from the caller, data
// exchanged under a reader-writer lock, and reactions when the worker asks
// for a caller update (notify codes 1021 and 1020) and when the work
// has finished.
//
// Invariants:
// - Pausing is cooperative: Linux cannot suspend another thread.
//   PauseProcess marks the run paused; the worker stops at its next
//   checkpoint, a call of IsCancelled, IsPaused or UpdateCaller made on the
//   worker (outside a data exchange), and waits there, holding none of the
//   manager's locks, until the run is resumed or cancelled. IsPaused on any
//   other thread answers at once.
// - With notification on, the finish and update reactions run on the
//   calling logical thread, from TakeEvent, which the caller's window loop
//   hands every event it takes (Window::event()). With notification off,
//   or when the caller is no logical thread (nothing could receive a
//   notification there), they run on the worker.
// - The finish reaction and InitializeProcess run under LOCK_WORKINGTHREAD,
//   a re-entrant critical section, so they may call the operations that
//   take it (ResetProcess, IsStarted, IsProcessFinish, ...).
// - State shared by the two threads is atomic or under a lock.
// - The worker's stack is the size set (25000 by default, reported as set),
//   never below the runtime's floor for real stacks.
// - The destructor cancels a running work, releases a paused worker and
//   waits for the worker to end before anything is freed. A derived class
//   whose overrides the worker runs calls EndRun() first in its own
//   destructor, so the worker never reaches an override already destroyed.
//   A work that never checks IsCancelled keeps the destructor waiting.
// The fields keep the system's names without their leading underscore,
// which C++ reserves.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/threads/event.h"
#include "runtime/threads/os_thread.h"
#include "runtime/threads/threads_locks.h"

namespace tevo {

class WorkingThreadManager {
public:
    using Procedure = std::function<void()>;
    // Notify codes sent to the calling thread, with the worker's number as
    // the parameter.
    static constexpr int kWorkFinished = 1020;
    static constexpr int kCallerUpdate = 1021;
    static constexpr std::int32_t kDefaultStackSize = 25000;

    WorkingThreadManager() = default;
    virtual ~WorkingThreadManager();
    WorkingThreadManager(const WorkingThreadManager &) = delete;
    WorkingThreadManager &operator=(const WorkingThreadManager &) = delete;

    // The hooks, all empty here.
    virtual void InitializeProcess() {}
    virtual void WorkingThreadProcess() {}
    virtual void WhenProcessFinish() {}
    virtual void UpdatingCaller() {}
    virtual void DoAssignToClassTmp(std::uint8_t) {}
    virtual void DoAssignFromClassTmp(std::uint8_t) {}
    virtual void DoWriteToClassTmp(std::uint8_t) {}
    virtual void DoReadFromClassTmp(std::uint8_t) {}

    // Starts the work unless IsStarted; an empty procedure selects its hook.
    void StartProcess(std::uint8_t useNotification, Procedure work, Procedure whenFinish, Procedure updateCaller);
    void StartProcess(std::uint8_t useNotification);
    void PauseProcess();
    void ResumeProcess();
    void CancelProcess();
    // Only when started, finished and not paused: idle again.
    void ResetProcess();
    std::uint8_t IsProcessFinish();
    std::uint8_t IsStarted();
    std::uint8_t IsCancelled();
    std::uint8_t IsPaused();
    void SetStackSize(std::int32_t bytes);
    std::int32_t GetStackSize();
    std::int32_t GetWorkingThreadNumber() const { return WORKINGTHREADNUMBER.load(); }
    // Called by the work on the worker.
    void UpdateCaller();
    // Called by the calling thread for each event of its loop.
    void TakeEvent(const Event &e);
    void ReadFromClassTmp(std::uint8_t b);
    void AssignFromClass(std::uint8_t b);
    void WriteToClassTmp(std::uint8_t b);
    void AssignToClass(std::uint8_t b);

protected:
    // The worker's body: the work, the finish and its reaction or
    // notification.
    void StartProcessThreaded();
    // Cancels the run, releases a pause and waits for the worker to end.
    void EndRun();

private:
    void finishReaction();
    void updateReaction();
    // A checkpoint of the worker: waits while paused, not cancelled.
    void checkpoint();
    bool onWorker() const;
    template <class F>
    void exchange(bool write, F &&f);

    std::atomic<std::uint8_t> FINISH{1};
    std::atomic<std::uint8_t> ISCANCELLED{0};
    std::uint8_t ISPAUSED = 0;                      // under ACCESSTO_ISPAUSED
    std::atomic<std::uint8_t> USENOTIFICATION{0};
    std::atomic<std::int32_t> CALLINGTHREADNUMBER{0};
    std::atomic<std::int32_t> WORKINGTHREADNUMBER{0};
    std::int32_t STACKSIZE = kDefaultStackSize;     // under ACCESSTO_STACKSIZE
    CriticalSection LOCK_WORKINGTHREAD;
    // Guards ISPAUSED and the paused worker's wait; a cancel also wakes it.
    std::mutex ACCESSTO_ISPAUSED;
    std::condition_variable resumed_;
    ReadWriteLock ACCESSTO_STACKSIZE;
    ReadWriteLock ACCESSTO_CLASSDATA;
    Procedure THREADPROCADDRESS;                    // set before the worker starts
    Procedure WHENFINISHPROCADDRESS;
    Procedure CALLERUPDATEADDRESS;

    std::atomic<bool> started_{false};   // from the start until the reset
    std::atomic<bool> notifying_{false}; // the reactions go to the caller
    std::atomic<bool> ending_{false};    // the destructor releases every wait
    std::atomic<int> exchangeDepth_{0};  // the worker is inside a data exchange
    std::atomic<std::thread::id> workerId_{};
    std::unique_ptr<OsThread> worker_;
    std::vector<std::unique_ptr<OsThread>> retired_;  // started anew from its own finish
};

} // namespace tevo
