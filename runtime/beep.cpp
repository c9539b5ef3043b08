// The current beep service and the recorder.
#include "runtime/beep.h"

namespace tevo {

namespace {

// Passes each beep to one replaceable service shared by the whole program, at first a recorder
// that keeps the latest kinds up to a limit. The pointer is copied under the lock and used after
// its release, so a service replaced meanwhile lives until its call returns.
struct Current {
    std::mutex mutex;
    std::shared_ptr<BeepService> service = std::make_shared<BeepRecorder>();
};

Current &current()
{
    static Current c;
    return c;
}

} // namespace

void BeepRecorder::beep(BeepKind kind)
{
    std::lock_guard<std::mutex> hold(mutex_);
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

std::shared_ptr<BeepService> beeper()
{
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    return c.service;
}

std::shared_ptr<BeepService> installBeeper(std::shared_ptr<BeepService> service)
{
    if (!service)
        service = std::make_shared<BeepRecorder>();
    Current &c = current();
    std::lock_guard<std::mutex> hold(c.mutex);
    // After the swap the parameter holds the previous service, which the caller can install again
    // later.
    c.service.swap(service);
    return service;
}

} // namespace tevo
