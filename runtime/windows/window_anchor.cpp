// A resizable window's main control taking the room the window gains.
#include "runtime/windows/window_anchor.h"

#include <algorithm>
#include <array>

#include "runtime/windows/window.h"

namespace tevo {

namespace {

// The controls that can hold a window's main content.
constexpr std::array kMainTypes{ControlType::List, ControlType::Text, ControlType::Ole};

// Shared edges count as enclosed, so a sheet exactly as large as the control still grows with it.
bool encloses(const Rect &outer, const Rect &inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width
           && outer.y + outer.height >= inner.y + inner.height;
}

// The largest labelled control of a main type among the definitions,
// inside containers too.
void findMain(const std::vector<ControlDef> &defs, const ControlDef *&main)
{
    for (const ControlDef &d : defs) {
        const bool candidate = !d.feq.empty() && std::find(kMainTypes.begin(), kMainTypes.end(), d.type) != kMainTypes.end();
        // The areas are multiplied as long long so large sizes cannot overflow int. The strict
        // comparison keeps the first of two equal controls, a parent being weighed before its
        // children.
        if (candidate && (!main || (long long)d.at.width * d.at.height > (long long)main->at.width * main->at.height))
            main = &d;
        findMain(d.children, main);
    }
}

} // namespace

void followSize(Window &w, int width, int height)
{
    const WindowDef &def = w.definition();
    if (w.type() == WindowType::Frame || !(def.flags & (wflag::Resizable | wflag::MaxBox)))
        return;
    const ControlDef *main = nullptr;
    findMain(def.controls, main);
    const int feq = main ? w.feq(main->feq) : 0;
    const Control *m = feq ? w.control(feq) : nullptr;
    if (!m || w.effectivelyHidden(feq))
        return;
    // A copy of the old rectangle, because every other control is compared with where the main one
    // stood before the change.
    const Rect was = m->at;
    const Rect &defined = main->at;
    // Margins come from the definition, not the current layout, so repeated resizes do not drift;
    // a control overhanging the window's edge gets a margin of 0.
    const int right = std::max(0, def.at.width - (defined.x + defined.width));
    const int bottom = std::max(0, def.at.height - (defined.y + defined.height));
    // With a defined window width of 200 and a control at x 10, 150 wide, the right margin is 40.
    // A client width of 300 gives max(150, 250) - 150, so dx is 100; going back to 120 gives
    // max(150, 70) - 250, so dx is -100.
    const int dx = std::max(defined.width, width - right - was.x) - was.width;
    const int dy = std::max(defined.height, height - bottom - was.y) - was.height;
    if (dx == 0 && dy == 0)
        return;
    for (int f : w.controls()) {
        const Control *c = f > 0 && f != feq ? w.control(f) : nullptr;
        if (!c)
            continue;
        Rect r = c->at;
        if (r.width > 0 && r.height > 0 && encloses(r, was)) {
            r.width += dx;
            r.height += dy;
        } else {
            // The two tests are independent, so a control below and to the right moves both ways.
            if (r.x >= was.x + was.width)
                r.x += dx;
            if (r.y >= was.y + was.height)
                r.y += dy;
        }
        if (!(r == c->at))
            w.place(f, r);
    }
    w.place(feq, {was.x, was.y, was.width + dx, was.height + dy});
}

} // namespace tevo
