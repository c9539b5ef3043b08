// ToolbarClass: navigation requests to the latest target that takes them,
// help to the help service.
#include "framework/toolbar.h"

#include <algorithm>

#include "runtime/system/help.h"
#include "runtime/windows/window.h"

namespace tevo {

void ToolbarClass::Kill()
{
    targets_.clear();
    window_ = nullptr;
}

void ToolbarClass::AddTarget(ToolbarTarget &target)
{
    RemoveTarget(target);
    targets_.push_back(&target);
}

void ToolbarClass::RemoveTarget(ToolbarTarget &target) { std::erase(targets_, &target); }

bool ToolbarClass::Take(int code)
{
    if (!VCR::isRequest(code))
        return false;
    if (code == VCR::Help)
        return showHelp();
    // A copy: a target may add or remove targets while it acts.
    const std::vector<ToolbarTarget *> targets = targets_;
    return std::any_of(targets.rbegin(), targets.rend(), [code](ToolbarTarget *t) { return t->TakeToolbar(code); });
}

bool ToolbarClass::TakeEvent(const Event &e)
{
    if (VCR::isRequest(e.code) && e.control == 0) {
        Take(e.code);
        return true;
    }
    if (e.code == event::Accepted && HelpButton != 0 && e.control == HelpButton && window_) {
        const Control *c = window_->control(HelpButton);
        if (c && c->stdAction != 0)
            return false;   // the manager carries the standard action out
        return showHelp();
    }
    return false;
}

// The focused control's topic, else the window's.
bool ToolbarClass::showHelp()
{
    std::string topic;
    if (window_) {
        if (const Control *c = window_->control(window_->focus()))
            topic = c->help;
        if (topic.empty())
            topic = window_->definition().help;
    }
    tevo::showHelp(HelpAction::Topic, topic);
    return true;
}

} // namespace tevo
