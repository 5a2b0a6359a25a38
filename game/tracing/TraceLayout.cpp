#include "game/tracing/TraceLayout.h"

#include "game/tracing/TracingScene.h"

namespace tracing {

eng::Vec2 letterPlacement(eng::Size winSize, const scene_base::Layout& layout, float x, float y) {
    const float m = layout.minScale;
    const float ay = layout.axisScale.y;
    float X = 0, Y = 0, e = 0;
    if (m == ay) {
        // The height limits: plain scaling.
        X = x * m;
        Y = y * m;
        e = 0.0f;
    } else {
        // The width limits: the spare height, as an offset, recentres the board.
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

}  // namespace tracing

eng::Vec2 Learn_Part2_Trace::GetPositionMinLetter(float x, float y) const {
    scene_base::Layout layout;
    layout.axisScale = axisScale;
    layout.minScale = minScale;
    layout.meanScale = meanScale;
    return tracing::letterPlacement(winSize, layout, x, y);
}

eng::Vec2 Learn_Part2_Trace::placed(float x, float y) const {
    return {x * axisScale.x, y * axisScale.y};
}
