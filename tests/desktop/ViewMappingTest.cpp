// Fitting the view into the window, and window points back to view pixels.
#include <gtest/gtest.h>

#include "platform/shared/ViewMapping.h"

namespace {

using shared::PixelRect;
using shared::ViewMapping;

TEST(ViewMapping, ViewportFitsTheViewCentred) {
    struct Case {
        int dw, dh;
        PixelRect expected;
    } cases[] = {
        {1136, 640, {0, 0, 1136, 640}},    // exact
        {2272, 1280, {0, 0, 2272, 1280}},  // HiDPI: the whole drawable
        {1136, 740, {0, 50, 1136, 640}},   // taller: bars top and bottom
        {1336, 640, {100, 0, 1136, 640}},  // wider: bars left and right
        {568, 320, {0, 0, 568, 320}},      // smaller, same aspect
    };
    for (const Case& c : cases) {
        ViewMapping m{{1136, 640}, c.dw, c.dh, c.dw, c.dh};
        EXPECT_EQ(m.viewport(), c.expected) << c.dw << "x" << c.dh;
    }
}

TEST(ViewMapping, WindowPointsLandOnTheSameViewPixel) {
    struct Case {
        ViewMapping m;
        eng::Vec2 window, view;
    } cases[] = {
        // 1:1
        {{{1136, 640}, 1136, 640, 1136, 640}, {100, 50}, {100, 50}},
        // HiDPI: window units are half the pixels, the view is the drawable
        {{{2272, 1280}, 1136, 640, 2272, 1280}, {100, 50}, {200, 100}},
        // Window grown to twice the view: the view is drawn scaled by 2
        {{{1136, 640}, 2272, 1280, 2272, 1280}, {200, 100}, {100, 50}},
        // Bars above and below: the top bar is outside the view (negative y)
        {{{1136, 640}, 1136, 740, 1136, 740}, {10, 50}, {10, 0}},
        {{{1136, 640}, 1136, 740, 1136, 740}, {10, 20}, {10, -30}},
        // Bars left and right
        {{{1136, 640}, 1336, 640, 1336, 640}, {100, 7}, {0, 7}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 v = c.m.windowToView(c.window);
        EXPECT_NEAR(v.x, c.view.x, 1e-3) << c.m.windowW << "x" << c.m.windowH;
        EXPECT_NEAR(v.y, c.view.y, 1e-3) << c.m.windowW << "x" << c.m.windowH;
    }
    ViewMapping hidpi{{2272, 1280}, 1136, 640, 2272, 1280};
    const eng::Vec2 f = hidpi.normalizedToView({0.25f, 0.5f});
    EXPECT_NEAR(f.x, 568, 1e-3);
    EXPECT_NEAR(f.y, 640, 1e-3);
}

}  // namespace
