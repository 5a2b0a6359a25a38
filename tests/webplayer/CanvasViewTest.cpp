// Where the running scene sits on the canvas, and where a canvas point reaches the engine,
// before and after the canvas changes size.
#include <gtest/gtest.h>

#include "platform/web/CanvasView.h"

namespace {

// The GL point the engine makes of a view point (its window height flips y).
eng::Vec2 toGL(const web::CanvasView& v, eng::Vec2 view) {
    return {view.x, v.window.height - view.y};
}

TEST(CanvasView, CanvasPointsReachTheRunningScenesGLSpace) {
    struct Case {
        const char* name;
        web::CanvasView view;
        eng::Vec2 css;      // a point on the canvas
        eng::Vec2 sceneGL;  // where it lands in the running scene (GL space)
    } cases[] = {
        // Laid out at the canvas's buffer size, at pixel ratio 1 and 2.
        {"same size", {{1280, 800}, {1280, 800}, 1280, 800, 1280, 800}, {100, 100}, {100, 700}},
        {"pixel ratio 2",
         {{2560, 1600}, {2560, 1600}, 1280, 800, 2560, 1600},
         {100, 100},
         {200, 1400}},
        // Turned from a portrait box (800x451) to 1280x800: the old scene is fitted, centred
        // (scale 1.6, 39.2 px bars above and below), and the engine already has the new size.
        {"turned", {{800, 451}, {1280, 800}, 1280, 800, 1280, 800}, {640, 400}, {400, 225.5}},
        {"turned, top of the scene",
         {{800, 451}, {1280, 800}, 1280, 800, 1280, 800},
         {0, 39.2f},
         {0, 451}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Vec2 gl = toGL(c.view, c.view.canvasToView(c.css));
        EXPECT_NEAR(gl.x, c.sceneGL.x, 0.6);
        EXPECT_NEAR(gl.y, c.sceneGL.y, 0.6);
    }
}

TEST(CanvasView, TheRunningSceneIsFittedNeverStretchedOrCut) {
    web::CanvasView v{{800, 451}, {1280, 800}, 1280, 800, 1280, 800};
    const shared::PixelRect vp = v.mapping().viewport();
    EXPECT_EQ(vp.w, 1280);
    EXPECT_NEAR(vp.h, 451 * 1.6, 1);  // the scene's own shape
    EXPECT_EQ(vp.x, 0);
    EXPECT_NEAR(vp.y, (800 - 451 * 1.6) / 2, 1);

    web::CanvasView same{{1280, 800}, {1280, 800}, 1280, 800, 1280, 800};
    EXPECT_EQ(same.mapping().viewport(), (shared::PixelRect{0, 0, 1280, 800}));
}

}  // namespace
