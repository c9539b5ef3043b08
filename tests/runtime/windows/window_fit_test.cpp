// Where windows go as plain arithmetic: moved wholly inside their area from
// every side, one too large kept at the area's top-left, shrunk to fit no
// further than its least size, centred over another window's rectangle.
#include <gtest/gtest.h>

#include "runtime/windows/window_fit.h"

namespace tevo {
namespace {

const Rect kArea{0, 20, 1600, 940};   // a maximised frame's client area

TEST(WindowFit, AWindowIsMovedWhollyInsideItsArea)
{
    const struct {
        const char *what;
        Rect window, expected;
    } cases[] = {
        {"inside stays", {100, 120, 638, 371}, {100, 120, 638, 371}},
        {"past the left and top", {-80, -30, 638, 371}, {0, 20, 638, 371}},
        {"past the right and bottom", {1500, 900, 638, 371}, {962, 589, 638, 371}},
        {"far away", {30000, -30000, 527, 315}, {1073, 20, 527, 315}},
        {"touching the right edge stays", {962, 20, 638, 371}, {962, 20, 638, 371}},
        {"wider than the area: its left edge on the area's", {-50, 100, 1700, 300}, {0, 100, 1700, 300}},
        {"taller than the area: its top on the area's", {10, 700, 300, 1000}, {10, 20, 300, 1000}},
    };
    for (const auto &c : cases) {
        const Rect moved = movedInside(c.window, kArea);
        EXPECT_EQ(moved, c.expected) << c.what;
        if (c.window.width <= kArea.width && c.window.height <= kArea.height) {
            EXPECT_TRUE(fitsInside(moved, kArea)) << c.what;
        }
    }
    EXPECT_FALSE(fitsInside({1599, 20, 2, 2}, kArea));
    EXPECT_FALSE(fitsInside({0, 19, 2, 2}, kArea));
}

TEST(WindowFit, AResizableWindowShrinksToItsAreaButNotBelowItsLeast)
{
    EXPECT_EQ(shrunkToFit({-10, 0, 2000, 1200}, kArea, 678, 200), (Rect{-10, 0, 1600, 940}));
    EXPECT_EQ(shrunkToFit({5, 6, 900, 600}, kArea, 678, 200), (Rect{5, 6, 900, 600})) << "fits: kept";
    EXPECT_EQ(shrunkToFit({5, 6, 900, 600}, Rect{0, 0, 500, 150}, 678, 200), (Rect{5, 6, 678, 200}))
        << "the least wins over the area";
}

TEST(WindowFit, ACentredWindowSharesItsCentreWithWhatItIsCentredOver)
{
    EXPECT_EQ(centredOver({0, 0, 200, 100}, {1300, 400, 300, 200}), (Rect{1350, 450, 200, 100}));
    EXPECT_EQ(centredOver({0, 0, 201, 101}, {0, 0, 300, 200}), (Rect{49, 49, 201, 101})) << "the odd pixel right and down";
    EXPECT_EQ(centredOver({0, 0, 638, 371}, {0, 0, 480, 311}), (Rect{-79, -30, 638, 371}))
        << "wider than what it is centred over";
}

} // namespace
} // namespace tevo
