// WorkingThreadManager: the start, the worker's body, the cooperative pause
// and the reactions on either thread.
#include "interchange/working_thread_manager.h"

#include <cstdio>
#include <exception>
#include <thread>

#include "framework/criticalsection.h"
#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"

namespace tevo {

namespace {

// Holds a reader-writer lock for reading or writing for a scope.
class Locked {
public:
    // The mode is remembered so that the destructor releases the lock the same way it was taken.
    Locked(ReadWriteLock &lock, bool write) : lock_(lock), write_(write)
    {
        write_ ? lock_.writeLock() : lock_.readLock();
    }
    ~Locked() { write_ ? lock_.writeUnlock() : lock_.readUnlock(); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    ReadWriteLock &lock_;
    bool write_;
};

// A procedure given, or the hook when none was.
void runOr(const WorkingThreadManager::Procedure &given, const std::function<void()> &hook)
{
    given ? given() : hook();
}

// False as well when no scheduler exists.
bool onLogicalThread()
{
    Scheduler *s = Scheduler::instance();
    return s && s->inLogicalThread();
}

} // namespace

// The worker's body works on this object through its captured pointer, so the run has to end
// before the members go.
WorkingThreadManager::~WorkingThreadManager() { EndRun(); }

void WorkingThreadManager::EndRun()
{
    {
        // The flags change under the mutex that checkpoint waits with; otherwise a worker about to
        // sleep could miss the wake-up below.
        std::lock_guard lock(ACCESSTO_ISPAUSED);
        ISCANCELLED = 1;
        ending_ = true;
    }
    resumed_.notify_all();
    // A thread cannot join itself, so a call made on the worker skips its own thread.
    if (worker_ && !worker_->isCurrent())
        worker_->join();
    for (auto &old : retired_)
        if (!old->isCurrent())
            old->join();
}

void WorkingThreadManager::StartProcess(std::uint8_t useNotification, Procedure work, Procedure whenFinish,
                                        Procedure updateCaller)
{
    // A finished run still counts as started until ResetProcess clears it, so a second start
    // before that does nothing.
    if (IsStarted())
        return;
    // The thread of an earlier run is past its work; it is waited for before
    // the lock is taken, since its finish reaction may still need it. A run
    // started from that reaction on the old worker leaves it to end alone.
    if (worker_) {
        if (worker_->isCurrent())
            retired_.push_back(std::move(worker_));
        else
            worker_->join();
        worker_.reset();
    }
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    // IsStarted takes LOCK_WORKINGTHREAD again on this thread, so the lock has to allow re-entry
    // by its holder.
    if (IsStarted())   // started meanwhile, by InitializeProcess of another start
        return;
    THREADPROCADDRESS = std::move(work);
    WHENFINISHPROCADDRESS = std::move(whenFinish);
    CALLERUPDATEADDRESS = std::move(updateCaller);
    USENOTIFICATION = useNotification;
    InitializeProcess();
    FINISH = 0;
    {
        std::lock_guard pause(ACCESSTO_ISPAUSED);
        ISCANCELLED = 0;
        ISPAUSED = 0;
    }
    CALLINGTHREADNUMBER = THREAD();
    // Notifications need both the caller's wish and a start on a logical thread. Otherwise the
    // reactions run directly on the worker.
    notifying_ = useNotification != 0 && onLogicalThread();
    // Set before the thread runs, so that even a worker that ends at once finds the run marked as
    // started.
    started_ = true;
    auto thread = std::make_unique<OsThread>();
    try {
        thread->start([this] { StartProcessThreaded(); }, GetStackSize());
    } catch (const std::exception &e) {
        // No thread: the manager stays idle, as before the start.
        std::fprintf(stderr, "tevo: the working thread could not start: %s\n", e.what());
        started_ = false;
        FINISH = 1;
        CALLINGTHREADNUMBER = 0;
        return;
    }
    // Still under LOCK_WORKINGTHREAD. A very short run without notifications waits for that lock
    // in finishReaction, and so reacts only after the number and worker_ are in place.
    WORKINGTHREADNUMBER = thread->number();
    worker_ = std::move(thread);
}

void WorkingThreadManager::StartProcess(std::uint8_t useNotification)
{
    StartProcess(useNotification, {}, {}, {});
}

void WorkingThreadManager::StartProcessThreaded()
{
    // Must come first: checkpoint knows the worker by this id, and without it the work could not
    // be paused.
    workerId_ = std::this_thread::get_id();
    try {
        runOr(THREADPROCADDRESS, [this] { WorkingThreadProcess(); });
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tevo: the working thread's work failed: %s\n", e.what());
    }
    // Set before the reaction, because TakeEvent ignores a finish notice and ResetProcess refuses
    // to act while this is 0. Work that failed with a standard exception gets here too.
    FINISH = 1;
    if (notifying_)
        NOTIFY(kWorkFinished, CALLINGTHREADNUMBER, THREAD());
    else
        finishReaction();
}

void WorkingThreadManager::finishReaction()
{
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    runOr(WHENFINISHPROCADDRESS, [this] { WhenProcessFinish(); });
}

void WorkingThreadManager::updateReaction()
{
    runOr(CALLERUPDATEADDRESS, [this] { UpdatingCaller(); });
}

// Only raises a flag; the worker stops at its next checkpoint, so work that never reaches one runs
// on.
void WorkingThreadManager::PauseProcess()
{
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    if (!started_ || FINISH)
        return;
    std::lock_guard pause(ACCESSTO_ISPAUSED);
    if (!ISCANCELLED)   // a cancelled run is on its way out
        ISPAUSED = 1;
}

void WorkingThreadManager::ResumeProcess()
{
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    if (!started_)
        return;
    {
        std::lock_guard pause(ACCESSTO_ISPAUSED);
        if (!ISPAUSED)
            return;
        ISPAUSED = 0;
    }
    resumed_.notify_all();
}

// Does not take LOCK_WORKINGTHREAD, so a cancel need not wait for a finish reaction that holds it.
void WorkingThreadManager::CancelProcess()
{
    {
        std::lock_guard pause(ACCESSTO_ISPAUSED);
        ISCANCELLED = 1;
    }
    resumed_.notify_all();   // a paused worker answers its checkpoint and ends
}

void WorkingThreadManager::ResetProcess()
{
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    // Only a finished run can be reset. One cancelled while paused keeps ISPAUSED at 1, and needs
    // ResumeProcess before a reset takes effect.
    if (!started_ || !FINISH)
        return;
    std::lock_guard pause(ACCESSTO_ISPAUSED);
    if (ISPAUSED)
        return;
    ISCANCELLED = 0;
    WORKINGTHREADNUMBER = 0;
    CALLINGTHREADNUMBER = 0;
    started_ = false;
}

std::uint8_t WorkingThreadManager::IsProcessFinish()
{
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    return FINISH;
}

std::uint8_t WorkingThreadManager::IsStarted()
{
    CriticalProcedure lock(LOCK_WORKINGTHREAD);
    return started_ ? 1 : 0;
}

// On the worker this is also a place to pause, so a work loop that polls it answers both pause and
// cancel.
std::uint8_t WorkingThreadManager::IsCancelled()
{
    checkpoint();
    return ISCANCELLED;
}

std::uint8_t WorkingThreadManager::IsPaused()
{
    checkpoint();
    std::lock_guard pause(ACCESSTO_ISPAUSED);
    return ISPAUSED;
}

// Read once when a thread starts, so a change affects the next run and not the current one.
void WorkingThreadManager::SetStackSize(std::int32_t bytes)
{
    Locked lock(ACCESSTO_STACKSIZE, true);
    STACKSIZE = bytes;
}

std::int32_t WorkingThreadManager::GetStackSize()
{
    Locked lock(ACCESSTO_STACKSIZE, false);
    return STACKSIZE;
}

void WorkingThreadManager::UpdateCaller()
{
    checkpoint();
    if (notifying_)
        NOTIFY(kCallerUpdate, CALLINGTHREADNUMBER, THREAD());
    else
        updateReaction();
}

void WorkingThreadManager::TakeEvent(const Event &e)
{
    // Accepts only notices that carry the current worker's number. After a reset that number is 0,
    // and the last test keeps a notice with 0 from matching it.
    if (e.code != event::Notify || !started_ || e.parameter != WORKINGTHREADNUMBER || e.parameter <= 0)
        return;
    if (e.notifyCode == kWorkFinished && FINISH)
        finishReaction();
    else if (e.notifyCode == kCallerUpdate)
        updateReaction();
}

bool WorkingThreadManager::onWorker() const { return workerId_.load() == std::this_thread::get_id(); }

// Blocks only the worker; on other threads it returns at once. Inside an exchange it does not wait
// either, since a worker paused while holding the class data lock would block the other threads
// that need it.
void WorkingThreadManager::checkpoint()
{
    if (!onWorker() || exchangeDepth_ > 0)
        return;
    std::unique_lock pause(ACCESSTO_ISPAUSED);
    // Cancelling or ending lets the worker through with ISPAUSED still set.
    resumed_.wait(pause, [this] { return !ISPAUSED || ISCANCELLED || ending_; });
}

// Runs f under the class data lock, shared for reading and exclusive for writing. The depth is a
// counter and not a flag, so leaving an inner exchange does not allow a pause while an outer one
// is still open.
template <class F>
void WorkingThreadManager::exchange(bool write, F &&f)
{
    Locked lock(ACCESSTO_CLASSDATA, write);
    const bool worker = onWorker();
    if (worker)
        ++exchangeDepth_;
    try {
        f();
    } catch (...) {
        // Without this step an exception would leave the depth above 0, and later checkpoints
        // would never pause again.
        if (worker)
            --exchangeDepth_;
        throw;
    }
    if (worker)
        --exchangeDepth_;
}

void WorkingThreadManager::ReadFromClassTmp(std::uint8_t b)
{
    exchange(false, [&] { DoReadFromClassTmp(b); });
}

void WorkingThreadManager::AssignFromClass(std::uint8_t b)
{
    exchange(false, [&] { DoAssignFromClassTmp(b); });
}

void WorkingThreadManager::WriteToClassTmp(std::uint8_t b)
{
    exchange(true, [&] { DoWriteToClassTmp(b); });
}

void WorkingThreadManager::AssignToClass(std::uint8_t b)
{
    exchange(true, [&] { DoAssignToClassTmp(b); });
}

} // namespace tevo
