#pragma once
// One stroke of a letter as a polyline measured along its length, and the point of it nearest
// a finger within a stretch of that length. Distances are in board units.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "game/tracing/LetterPaths.h"

namespace tracing {

class MeasuredStroke {
public:
    MeasuredStroke() = default;
    explicit MeasuredStroke(const StrokeLine& line);

    float length() const { return along_.empty() ? 0.0f : along_.back(); }
    std::size_t pointCount() const { return points_.size(); }
    // The point `along` the stroke (clamped to it); the origin for a stroke without points.
    eng::Vec2 pointAt(float along) const;

    struct Nearest {
        float distance = 0;  // from the point asked about to the stroke
        float along = 0;     // where on the stroke that nearest point lies
    };
    // The point of the stroke nearest q among those from `from` to `to` along it (clamped to
    // the stroke). A stroke without points is infinitely far away.
    Nearest nearest(eng::Vec2 q, float from, float to) const;

private:
    std::vector<eng::Vec2> points_;
    std::vector<float> along_;  // distance along the stroke to each point
};

}  // namespace tracing
