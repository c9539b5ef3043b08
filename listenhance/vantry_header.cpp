// The header's two controls: the region that draws a pressed header cell and
// the text that carries a dragged header.
//
// Invariant: both are made hidden, once, and belong to the window (Kill
// leaves them to it).
#include "listenhance/vantry.h"

#include "runtime/windows/window.h"

namespace tevo {

void VantryRootClass::SetupButton()
{
    if (!W || (HeaderButton != 0 && W->control(HeaderButton)))
        return;
    TargetScope to(*W);
    HeaderButton = W->create(0, ControlType::Region);
    HeaderMask = W->create(0, ControlType::String);
    for (int feq : {HeaderButton, HeaderMask}) {
        W->setProp(feq, Prop::Xpos, 1);
        W->setProp(feq, Prop::Ypos, 1);
        W->setProp(feq, Prop::Width, 1);
        W->setProp(feq, Prop::Height, 1);
    }
    W->setProp(HeaderMask, Prop::FontColor, 0x808080);
}

} // namespace tevo
