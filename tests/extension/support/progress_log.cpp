// The tests' progress callback (see progress_log.h).
#include "extension/support/progress_log.h"

#include "extension/dazevaviv.h"

#include <algorithm>
#include <chrono>

namespace extension_tests {

// Collects the progress reports of a transfer on the thread that delivers them and lets the test's
// thread wait for them and question them afterwards. Reports, thread ids and the handle to cancel
// are guarded by lock_ in these methods. An ending is a report whose status differs from
// DAZEVAVIV_PROGRESS_UNDER_WAY.
void ProgressLog::report(void *context, int percent, int status)
{
    auto *log = static_cast<ProgressLog *>(context);
    int cancel = 0;
    {
        // Notified under the lock: a waiter that sees the end may free the
        // log at once, and nothing here touches it after the lock is let go.
        std::lock_guard guard(log->lock_);
        log->reports_.emplace_back(percent, status);
        log->threads_.push_back(std::this_thread::get_id());
        // The swap leaves 0 behind, so a later report under way does not ask for the cancel again.
        if (status == DAZEVAVIV_PROGRESS_UNDER_WAY)
            std::swap(cancel, log->cancelHandle_);
        log->changed_.notify_all();
    }
    // Works from the local copy with lock_ released, so the cancel call cannot block on this log.
    if (cancel)
        DazEvaVivCancelTransfer(cancel);
}

bool ProgressLog::waitForUnderWay()
{
    std::unique_lock guard(lock_);
    // Any report satisfies this, a final one included, so a transfer that ends at once does not
    // run the wait out.
    return changed_.wait_for(guard, std::chrono::minutes(2), [&] { return !reports_.empty(); });
}

bool ProgressLog::waitForEnd()
{
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, std::chrono::minutes(2), [&] {
        return std::any_of(reports_.begin(), reports_.end(),
                           [](const auto &r) { return r.second != DAZEVAVIV_PROGRESS_UNDER_WAY; });
    });
}

std::vector<std::pair<int, int>> ProgressLog::reports()
{
    std::lock_guard guard(lock_);
    return reports_;
}

int ProgressLog::finalStatus()
{
    std::lock_guard guard(lock_);
    for (const auto &[percent, status] : reports_)
        if (status != DAZEVAVIV_PROGRESS_UNDER_WAY)
            return status;
    return -1;
}

int ProgressLog::endings()
{
    std::lock_guard guard(lock_);
    return static_cast<int>(std::count_if(reports_.begin(), reports_.end(),
                                          [](const auto &r) { return r.second != DAZEVAVIV_PROGRESS_UNDER_WAY; }));
}

bool ProgressLog::allOnOtherThreads(std::thread::id caller)
{
    std::lock_guard guard(lock_);
    // Also true when no report came, so callers check for reports first.
    return std::none_of(threads_.begin(), threads_.end(), [&](std::thread::id id) { return id == caller; });
}

} // namespace extension_tests
