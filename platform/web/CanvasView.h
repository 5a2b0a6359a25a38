#pragma once
// Where the game sits on the page's canvas, and how a pointer on the canvas reaches it.
//
// The page sizes the canvas element (CSS pixels); its drawing buffer is that size times the
// device's pixel ratio, so nothing is stretched. A scene is laid out at the buffer size of the
// moment it was built. After a resize or a rotation the running scene keeps its layout and is
// drawn scaled to fit, centred (never distorted, never cut), while the engine's window size is
// already the new one, so the next scene is laid out for it.
#include "engine/core/Math.h"
#include "platform/shared/ViewMapping.h"

namespace web {

struct CanvasView {
    eng::Size scene;            // the size the running scene was laid out at
    eng::Size window;           // the engine's window size (the buffer size now)
    double cssW = 0, cssH = 0;  // the canvas element, in CSS pixels
    int bufferW = 0, bufferH = 0;

    shared::ViewMapping mapping() const;
    // A point on the canvas (CSS pixels, origin top left) to the view point the engine expects:
    // it turns it into GL space with the window's height, so the point is shifted to keep the
    // running scene's GL space.
    eng::Vec2 canvasToView(eng::Vec2 css) const;
};

}  // namespace web
