// Handle identities of windows and controls, and acting on what they name.
#include "runtime/windows/handles.h"

#include "runtime/windows/units.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// Packs a window id and a control number into one integer and takes it apart again, with the
// number in the low 16 bits. The value below takes the place of a control number for a frame's
// client area. Raising and moving both resolve their handle through fromHandle, which looks the
// window up afresh and finds it only while it is open.
constexpr int kClientArea = 0xFFFF;

} // namespace

long long windowHandle(int windowId) { return static_cast<long long>(windowId) << 16; }

int windowIdOfHandle(long long handle) { return int(handle >> 16); }

// The mask wraps negative numbers: menu -2 of window 3 is 196608 + 65534 = 262142, which
// fromHandle turns back into 3 and -2.
long long handleOf(const Window &w, int feq) { return windowHandle(w.id()) + (feq & 0xFFFF); }

long long clientHandleOf(const Window &w) { return w.type() == WindowType::Frame ? handleOf(w, kClientArea) : 0; }

HandleTarget fromHandle(long long handle)
{
    if (handle <= 0)
        return {};
    Window *w = findWindow(windowIdOfHandle(handle));
    if (!w || !w->isOpen())
        return {};
    const long long low = handle & 0xFFFF;
    if (low == kClientArea)
        return {w, 0};
    // Menus count down from -1 and come back as their low 16 bits.
    const int feq = int(low >= 0x8000 ? low - 0x10000 : low);
    if (!w->control(feq))
        return {};
    return {w, feq};
}

bool raiseHandle(long long handle)
{
    const HandleTarget t = fromHandle(handle);
    if (!t.window)
        return false;
    // Raising a control leaves the active window as it is; only a handle to the window itself
    // changes it.
    if (t.feq == 0)
        setActiveWindowId(t.window->id());
    windowView().raised(*t.window, t.feq);
    return true;
}

bool moveHandle(long long handle, int x, int y, int width, int height)
{
    const HandleTarget t = fromHandle(handle);
    if (!t.window)
        return false;
    const Font f = windowFont(*t.window);
    const TextMeasurer &m = windowView().measurer();
    // The model places in dialog units, so the pixels are converted with this window's own font,
    // widths on the horizontal scale and heights on the vertical.
    t.window->place(t.feq, Rect{pixelsToDluX(x, m, f), pixelsToDluY(y, m, f), pixelsToDluX(width, m, f),
                                pixelsToDluY(height, m, f)});
    return true;
}

} // namespace tevo
