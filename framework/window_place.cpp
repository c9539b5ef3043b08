// Window places between open windows and the INI manager.
#include "framework/window_place.h"

#include <optional>

#include "runtime/windows/window_view.h"

namespace tevo {

namespace {
// Carries a window's place between an open window and a stored section, in both directions. Saving
// starts from the window's properties and lets the on-screen placement override them; restoring
// applies a place only after a successful fetch.
int whole(const Window &w, Prop p) { return int(w.prop(0, p).number().toInt64()); }
} // namespace

WindowPlace placeOf(const Window &w)
{
    WindowPlace p;
    p.maximized = whole(w, Prop::Maximize) != 0;
    p.minimized = whole(w, Prop::Iconize) != 0;
    p.x = whole(w, Prop::Xpos);
    p.y = whole(w, Prop::Ypos);
    p.width = whole(w, Prop::Width);
    p.height = whole(w, Prop::Height);
    return p;
}

void applyPlace(Window &w, const WindowPlace &place)
{
    w.setProp(0, Prop::Xpos, place.x);
    w.setProp(0, Prop::Ypos, place.y);
    // A width or height of 0 leaves the size alone: 200 by 0 moves the window but changes neither
    // dimension.
    if (place.width > 0 && place.height > 0) {
        w.setProp(0, Prop::Width, place.width);
        w.setProp(0, Prop::Height, place.height);
    }
    w.setProp(0, Prop::Maximize, place.maximized ? 1 : 0);
    w.setProp(0, Prop::Iconize, place.minimized ? 1 : 0);
}

void restorePlace(const INIClass *ini, std::string_view section, Window &w)
{
    WindowPlace place = placeOf(w);
    if (ini && ini->Fetch(section, place))
        applyPlace(w, place);
}

void savePlace(INIClass *ini, std::string_view section, const Window &w)
{
    if (!ini)
        return;
    WindowPlace place = placeOf(w);
    const std::optional<Rect> moved = windowView().placement(w);
    // A maximized or minimized window keeps the bounds its properties give, so the on-screen
    // bounds do not replace the ones it returns to.
    if (moved && !place.maximized && !place.minimized) {
        place.x = moved->x;
        place.y = moved->y;
        place.width = moved->width;
        place.height = moved->height;
    }
    ini->Update(section, place);
}

} // namespace tevo
