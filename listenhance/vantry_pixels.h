// The window in pixel units for a scope: the enhancement measures columns
// and places its header controls in pixels, and puts the window's own
// units back however the scope ends.
#pragma once

#include "runtime/windows/window.h"

namespace tevo {

class VantryPixels {
public:
    explicit VantryPixels(Window &w) : w_(w), before_(w.prop(0, Prop::Pixels)) { w_.setProp(0, Prop::Pixels, 1); }
    ~VantryPixels() { w_.setProp(0, Prop::Pixels, before_); }
    VantryPixels(const VantryPixels &) = delete;
    VantryPixels &operator=(const VantryPixels &) = delete;

    int number(int feq, Prop p, int index = 0) const { return int(w_.prop(feq, p, index).number().toInt64()); }

private:
    Window &w_;
    Value before_;
};

} // namespace tevo
