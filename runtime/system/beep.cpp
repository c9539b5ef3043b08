// The current beep service and the recorder.
#include "runtime/system/beep.h"

#include "runtime/dialogs/message_services.h"

namespace tevo {

namespace {

// Sends beeps to the service in one process-wide slot, which is built on first use.
ServiceSlot<BeepService, BeepRecorder> &slot()
{
    static ServiceSlot<BeepService, BeepRecorder> s;
    return s;
}

} // namespace

void BeepRecorder::beep(BeepKind kind)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // At 256 entries the oldest goes before the new one is added, so the list keeps its order and
    // never passes the limit.
    if (heard_.size() == kHeardLimit)
        heard_.erase(heard_.begin());
    heard_.push_back(kind);
}

std::vector<BeepKind> BeepRecorder::heard() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    return heard_;
}

void beep(BeepKind kind) { beeper()->beep(kind); }

std::shared_ptr<BeepService> beeper() { return slot().get(); }

std::shared_ptr<BeepService> installBeeper(std::shared_ptr<BeepService> service)
{
    return slot().install(std::move(service));
}

} // namespace tevo
