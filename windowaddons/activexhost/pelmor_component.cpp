// PelmorWindowComponent: an outside-control host object driven by the
// WindowManager of the window that holds its container.
//
// Invariants: the object is prepared and initialised once, at the manager's
// first Reset (a container label the window lacks prepares nothing, with a
// trace line); it sees every event but takes none; it is killed once,
// before the window closes, and only when it was started.
#include "windowaddons/activexhost/pelmor_common.h"

#include "framework/windowmanager.h"
#include "runtime/system/trace.h"
#include "runtime/windows/window.h"

namespace tevo {

PelmorWindowComponent::PelmorWindowComponent(PelmorCommonClass &object, WindowManager &manager, std::string container)
    : object_(object), manager_(manager), container_(std::move(container))
{
}

void PelmorWindowComponent::Reset(bool)
{
    Window *w = manager_.GetWindow();
    if (started_ || !w || !w->isOpen())
        return;
    started_ = true;
    TargetScope onWindow(*w);
    const int control = container_.empty() ? 0 : w->feq(container_);
    if (!container_.empty() && control == 0) {
        traceLine("PelmorWindowComponent: the window has no control \"" + container_ + "\" to host in");
        killed_ = true;
        return;
    }
    object_.InitPrepare(control);
    // A kind-"F" object initialises on its own thread when its window opens.
    if (object_.InitType == std::string_view("F"))
        return;
    object_.Init();
    object_.InitTemplateSettings();
    object_.InitComplete();
}

bool PelmorWindowComponent::TakeEvent(const tevo::Event &e)
{
    if (!started_ || killed_)
        return false;
    object_.TakeEvent(e.code);
    if (Window *w = manager_.GetWindow())
        object_.TakeWindowEvent(*w);
    return false;
}

void PelmorWindowComponent::Kill()
{
    if (!started_ || killed_)
        return;
    killed_ = true;
    // A kind-"F" object is killed by its host thread once its window has
    // closed; asking the host to close is all that is the caller's.
    if (object_.InitType == std::string_view("F")) {
        object_.CloseOcxWindow();
        return;
    }
    Window *w = manager_.GetWindow();
    if (w && w->isOpen()) {
        TargetScope onWindow(*w);
        object_.Kill();
        object_.KillComplete();
        return;
    }
    object_.Kill();
    object_.KillComplete();
}

} // namespace tevo
