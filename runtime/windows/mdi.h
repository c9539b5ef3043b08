// The MDI children of the application frame arranged (tiled, cascaded, or
// their icons arranged), and the child the user works in.
//
// Arranging answers how many children it arranged: those that show and are
// not minimised; none without a frame. A view that puts windows on a screen
// arranges them there (the model's places follow from the user's sizes it
// reports); otherwise the model lays them out over the frame's area itself.
// Arranging icons is cascading: the frame keeps no separate row of icons.
#pragma once

namespace tevo {

class Window;

enum class MdiArrangement { Tile, Cascade, ArrangeIcons };

int arrangeMdi(MdiArrangement how);
// The active MDI child (the active window when it is one), else the last
// one opened that shows; nullptr when none.
Window *activeMdiChild();

} // namespace tevo
