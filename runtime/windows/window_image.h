// A window's picture put on the clipboard, as the user's "copy the window"
// does: grabbed by the view that shows it; with no view on a screen
// (headless) the request alone is kept, an image of the window's name and
// no pixels, so a test sees what was asked.
#pragma once

namespace tevo {

class Window;

void copyWindowImage(const Window &w);

} // namespace tevo
