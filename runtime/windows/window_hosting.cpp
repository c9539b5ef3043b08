// Windows that host outside controls: places set from outside the
// procedure, and the menu bar taken off and put back.
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

void Window::place(int feq, const Rect &at)
{
    Control *c = control(feq);
    if (!c)
        return;
    c->at = at;
    notifyChanged(feq, Prop::Xpos);
}

void Window::setMenuBar(bool shown)
{
    if (menuBarRemoved_ == !shown)
        return;
    menuBarRemoved_ = !shown;
    notifyChanged(0, Prop::MenuBar);
}

int Window::menuBarHeight() const { return windowView().menuBarHeight(*this); }

} // namespace tevo
