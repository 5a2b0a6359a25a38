#pragma once
// How the engine's view (its window size in pixels, fixed at launch) sits in the window.
//
// The drawable (the GL surface, in pixels) may differ from the window's own units (a HiDPI
// scale) and, after a window manager resizes the window, from the view itself. The view is
// then drawn scaled to fit, centred, with black bars; input maps back through the same fit.
#include "engine/core/Math.h"

namespace shared {

// A GL viewport: drawable pixels, origin bottom left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ViewMapping {
    eng::Size view;                    // the engine's window size
    int windowW = 0, windowH = 0;      // SDL window size, in window units
    int drawableW = 0, drawableH = 0;  // GL drawable size, in pixels

    // The largest rectangle of the view's aspect inside the drawable, centred. When the
    // drawable is exactly the view's size it is the whole drawable.
    PixelRect viewport() const;
    // A window point (window units, origin top left) to view pixels (origin top left).
    eng::Vec2 windowToView(eng::Vec2 window) const;
    // A touch point given as fractions of the window (0..1, origin top left) to view pixels.
    eng::Vec2 normalizedToView(eng::Vec2 fraction) const;
};

}  // namespace shared
