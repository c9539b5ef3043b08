// The outside-control host's work between logical threads: pending events
// an object posts to its caller's thread one at a time, and pending tasks
// any thread queues for another, announced by pelmorevent::PendingTask.
//
// Invariants:
// - PendingTaskQ (process-wide) and PendingEventsQ are changed only inside
//   ModuleLock; no hook runs while it is held.
// - One task per ProcessPendingTasks and one event per
//   ProcessPendingEvents, oldest first; a task is taken only by an object
//   whose ParentThread it is addressed to, and stays queued otherwise.
#include "windowaddons/activexhost/pelmor_common.h"

#include <optional>

#include "framework/criticalsection.h"
#include "runtime/threads/threads.h"
#include "windowaddons/activexhost/pelmor_events.h"

namespace tevo {

void PelmorCommonClass::AddPendingEvent(std::int32_t code, std::int32_t control)
{
    CriticalProcedure hold(pelmorModule().ModuleLock);
    PendingEventsQ.buffer() = PelmorPendingEvent{code, control};
    PendingEventsQ.add();
}

void PelmorCommonClass::ProcessPendingEvents()
{
    if (PendingEventsQ.records() == 0 || ParentThread == 0)
        return;
    std::optional<PelmorPendingEvent> next;
    {
        CriticalProcedure hold(pelmorModule().ModuleLock);
        if (PendingEventsQ.get(1)) {
            next = PendingEventsQ.buffer();
            PendingEventsQ.remove();
        }
    }
    if (next)
        POST(next->EventNo, next->CtrlFeq, ParentThread);
}

void PelmorCommonClass::AddPendingTask(std::int32_t thread, std::int32_t control, std::int32_t taskId,
                                       std::uint8_t status, const PelmorTaskParams &params)
{
    if (thread == 0)
        return;
    {
        CriticalProcedure hold(pelmorModule().ModuleLock);
        TypedQueue<PelmorPendingTask> &q = pelmorModule().PendingTaskQ;
        PelmorPendingTask &task = q.buffer();
        task = PelmorPendingTask{};
        task.Thread = thread;
        task.OcxCtrl = control;
        task.TaskId = taskId;
        task.Status = status;
        for (std::size_t i = 0; i < params.size(); ++i)
            task.Param[i] = CLIP(params[i]);
        q.add();
    }
    POST(pelmorevent::PendingTask, 0, thread);
}

void PelmorCommonClass::ProcessPendingTasks()
{
    TypedQueue<PelmorPendingTask> &q = pelmorModule().PendingTaskQ;
    if (q.records() == 0)
        return;
    std::optional<PelmorPendingTask> task;
    {
        CriticalProcedure hold(pelmorModule().ModuleLock);
        for (std::size_t i = 1; i <= q.records() && !task; ++i)
            if (static_cast<const PelmorPendingTask *>(q.entry(i))->Thread == ParentThread && q.get(i)) {
                task = q.buffer();
                q.remove();
            }
    }
    if (!task)
        return;
    PelmorTaskParams params;
    for (std::size_t i = 0; i < params.size(); ++i)
        params[i] = task->Param[i].str();
    ExecutePendingTask(task->OcxCtrl, task->TaskId, task->Status, params);
}

void PelmorCommonClass::ExecutePendingTask(std::int32_t control, std::int32_t taskId, std::uint8_t status,
                                           const PelmorTaskParams &params)
{
    ExecutePendingTaskCommon(control, taskId, status, params);
}

void PelmorCommonClass::ExecutePendingTaskCommon(std::int32_t, std::int32_t, std::uint8_t, const PelmorTaskParams &) {}

} // namespace tevo
