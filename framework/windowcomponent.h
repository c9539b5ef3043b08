// The two ways a framework object plugs into a window run by a
// WindowManager: as a window component (a list over a view, a drop list
// filled from a file, the toolbar) and as a toolbar target.
//
// Contract of a component, added with WindowManager::AddItem(component)
// and owned by the procedure (it must outlive the manager's Kill):
//   - TakeEvent sees every event of the window's loop before the manager's
//     own handling, components in the order they were added; answering
//     true means it dealt with the event and nobody else sees it.
//   - Reset(force) brings what it shows up to date with its files (the
//     manager's Reset, and once before the loop starts, with force on);
//     without force it may keep what has not changed.
//   - Update puts what the user chose into the record buffers (a list: its
//     highlighted row into its file's buffer), after the manager has taken
//     the controls into their variables.
//   - SetAlerts registers the keys it needs; Kill lets go of the window,
//     before the manager closes it.
// A component never closes the window itself: it asks the manager
// (SetResponse), so the cancel query and Kill still run.
//
// Contract of a toolbar target, added with ToolbarClass::AddTarget: it is
// offered each navigation request (VCR codes, toolbar.h) and answers true
// when it carried it out; the toolbar then offers it to nobody else.
#pragma once

#include "runtime/threads/event.h"

namespace tevo {

class WindowComponent {
public:
    virtual ~WindowComponent() = default;

    virtual bool TakeEvent(const Event &) { return false; }
    virtual void Reset(bool /*force*/) {}
    virtual void Update() {}
    virtual void SetAlerts() {}
    virtual void Kill() {}
};

class ToolbarTarget {
public:
    virtual ~ToolbarTarget() = default;

    virtual bool TakeToolbar(int code) = 0;
};

} // namespace tevo
