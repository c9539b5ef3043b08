// The shapes drawn on a window's client area (Window::drawBox, drawLine,
// eraseDrawings) and the window's picture put on the clipboard
// (window_image.h). Shapes are kept in the order drawn, in the units the
// window was in; the view is told after every change while the window is
// open.
#include "runtime/windows/window.h"
#include "runtime/windows/window_image.h"
#include "runtime/windows/window_view.h"

namespace tevo {

void Window::drawBox(int x, int y, int width, int height, int color)
{
    if (width < 0 || height < 0)
        return;
    drawings_.push_back({Drawing::Kind::Box, x, y, width, height, color, 1, pixels_});
    if (open_)
        windowView().drawn(*this);
}

void Window::drawLine(int x, int y, int width, int height, int penWidth, int color)
{
    drawings_.push_back({Drawing::Kind::Line, x, y, width, height, color, penWidth < 1 ? 1 : penWidth, pixels_});
    if (open_)
        windowView().drawn(*this);
}

void Window::eraseDrawings()
{
    if (drawings_.empty())
        return;
    drawings_.clear();
    if (open_)
        windowView().drawn(*this);
}

void copyWindowImage(const Window &w)
{
    ClipboardImage image = windowView().grab(w).value_or(ClipboardImage{});
    image.source = w.at(0).text.empty() ? w.procedure() : w.at(0).text;
    clipboard()->setImage(image);
}

} // namespace tevo
