// MDI arrangement in the model, and the active child.
#include "runtime/windows/mdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

bool arrangeable(const Window &w)
{
    return !w.at(0).has(attr::Hidden) && !w.prop(0, Prop::Iconize).truth();
}

} // namespace

int arrangeMdi(MdiArrangement how)
{
    Window *frame = appFrame();
    if (!frame)
        return 0;
    if (const std::optional<int> n = windowView().arrange(how))
        return *n;
    std::vector<Window *> children;
    for (Window *w : mdiChildren())
        if (arrangeable(*w))
            children.push_back(w);
    const int n = int(children.size());
    if (n == 0)
        return 0;
    const Rect area{0, 0, frame->at(0).at.width, frame->at(0).at.height};
    if (how == MdiArrangement::Tile) {
        // Columns first, as near a square as the count allows.
        const int cols = int(std::ceil(std::sqrt(double(n))));
        const int rows = (n + cols - 1) / cols;
        const int w = std::max(1, area.width / cols), h = std::max(1, area.height / rows);
        for (int i = 0; i < n; ++i)
            children[std::size_t(i)]->place(0, Rect{(i % cols) * w, (i / cols) * h, w, h});
        return n;
    }
    // Each child a caption's height below and right of the one before.
    constexpr int kStep = 12;
    for (int i = 0; i < n; ++i) {
        Window &c = *children[std::size_t(i)];
        Rect r = c.at(0).at;
        r.x = kStep * i;
        r.y = kStep * i;
        c.place(0, r);
    }
    return n;
}

Window *activeMdiChild()
{
    const int active = activeWindowId();
    Window *last = nullptr;
    for (Window *w : mdiChildren()) {
        if (w->id() == active)
            return w;
        if (!w->at(0).has(attr::Hidden))
            last = w;
    }
    return last;
}

} // namespace tevo
