#include "game/tracing/TraceLayout.h"

namespace tracing {

namespace {

constexpr float kDesignHeight = 640.0f;

bool isFourByThree(eng::Size winSize) {
    return winSize.width * 3.0f == winSize.height * 4.0f;
}

// The tablet placement, made for 4:3 windows: the spare height as an offset recentres the
// board, with a further move at the widths 1024 and 2048.
eng::Vec2 fourByThreePlacement(eng::Size winSize, float m, float ay, float x, float y) {
    float X = 0, Y = 0, e = 0;
    if (m == ay) {
        X = x * m;
        Y = y * m;
    } else {
        e = (ay - m) * 422.0f;
        X = (x - 200.0f) * m + e;
        Y = y * m;
    }
    if (winSize.width == 1024.0f || winSize.width == 2048.0f) {
        X = x * m + e - 160.0f;
        Y = y * m + 100.0f;
    }
    return {X, Y};
}

}  // namespace

eng::Vec2 letterPlacement(eng::Size winSize, const scene_base::Layout& layout, float x, float y) {
    const float m = layout.minScale;
    const float ay = layout.axisScale.y;
    if (isFourByThree(winSize)) return fourByThreePlacement(winSize, m, ay, x, y);
    // The design frame centred vertically; when the height limits there is no spare height and
    // this is plain scaling.
    const float spareHeight = m == ay ? 0.0f : winSize.height - kDesignHeight * m;
    return {x * m, y * m + spareHeight / 2.0f};
}

}  // namespace tracing
