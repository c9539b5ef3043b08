// The listener of waits for another workstation.
#include "storage/wait_notice.h"

#include <mutex>

#include "runtime/values/joined.h"

namespace tevo {

namespace {

std::mutex listenerLock;

WaitListener &listener() {
    static WaitListener *kept = new WaitListener;   // never destroyed: a wait may end after the statics
    return *kept;
}

void tell(std::string_view words) {
    WaitListener copy;
    {
        std::lock_guard<std::mutex> g(listenerLock);
        copy = listener();
    }
    if (copy)
        copy(words);
}

} // namespace

void setWaitListener(WaitListener l) {
    std::lock_guard<std::mutex> g(listenerLock);
    listener() = std::move(l);
}

void AnotherWorkstationWait::waited(std::int64_t ms) {
    if (told_ || ms < kWaitToldAfterMs)
        return;
    told_ = true;
    tell(kWaitingForAnother);
}

void AnotherWorkstationWait::ended(std::string_view what) {
    if (!told_)
        return;
    told_ = false;
    // One allocation of the joined text: a chain of + trips g++ 12's
    // array-bounds check in the optimised build.
    tell(joined({kWaitingForAnother, " ", what}));
}

} // namespace tevo
