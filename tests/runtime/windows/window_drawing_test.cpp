// Shapes drawn on a window's model: kept in order with the units the window
// was in when each was drawn, a box of negative size refused, all erased at
// once, the view told of each change; and the window's picture asked for
// with no screen: the clipboard keeps the request, named by the window.
#include <gtest/gtest.h>

#include "runtime/system/clipboard.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_image.h"
#include "runtime/windows/window_view.h"

namespace tevo {
namespace {

struct CountingDrawView : NullView {
    int told = 0;
    void drawn(Window &) override { ++told; }
};

WindowDef drawingCanvas()
{
    return WindowDef{.label = "P1$SHAPES", .caption = "Shapes", .at = {0, 0, 200, 100}};
}

TEST(WindowDrawing, ShapesKeepTheirOrderAndTheUnitsTheyWereDrawnIn)
{
    CountingDrawView view;
    WindowView *previous = setWindowView(&view);
    {
        Window w(drawingCanvas());
        w.drawBox(1, 2, 3, 4, 0x0000FF);       // before open: kept, nobody told
        w.open();
        w.setProp(0, Prop::Pixels, 1);
        w.drawLine(10, 20, 30, 0, 4, 0x800000);
        w.drawBox(5, 5, -1, 10, 0);            // refused
        w.drawLine(0, 0, 0, 0, 0);             // a pen is at least a pixel wide
        w.setProp(0, Prop::Pixels, 0);
        const std::vector<Drawing> expected{
            {Drawing::Kind::Box, 1, 2, 3, 4, 0x0000FF, 1, false},
            {Drawing::Kind::Line, 10, 20, 30, 0, 0x800000, 4, true},
            {Drawing::Kind::Line, 0, 0, 0, 0, 0, 1, true},
        };
        EXPECT_EQ(w.drawings(), expected);
        EXPECT_EQ(view.told, 2);
        w.eraseDrawings();
        EXPECT_TRUE(w.drawings().empty());
        EXPECT_EQ(view.told, 3);
        w.eraseDrawings();
        EXPECT_EQ(view.told, 3) << "nothing to erase tells nobody";
        w.close();
    }
    setWindowView(previous);
}

TEST(WindowDrawing, AWindowsPictureWithNoScreenIsKeptAsTheRequest)
{
    installClipboard(nullptr);
    clipboard()->setText("earlier");
    Window w(drawingCanvas());
    w.open();
    copyWindowImage(w);
    const std::optional<ClipboardImage> image = clipboard()->image();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->source, "Shapes");
    EXPECT_TRUE(image->argb.empty());
    EXPECT_EQ(clipboard()->text(), "") << "the picture replaced the text";
    clipboard()->setText("later");
    EXPECT_FALSE(clipboard()->image().has_value());
    w.close();
    installClipboard(nullptr);
}

} // namespace
} // namespace tevo
