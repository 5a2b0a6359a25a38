/*
 * Measures a polyline once, at construction, into running distances parallel to its points, and
 * answers both queries from that table. pointAt() turns a distance into a point by binary search
 * and interpolation; nearest() projects the finger onto the segments of a window and keeps the
 * closest candidate.
 */
#include "game/tracing/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tracing {

MeasuredStroke::MeasuredStroke(const StrokeLine& line) {
    if (!line.points || line.count <= 0) return;
    points_.assign(line.points, line.points + line.count);
    along_.reserve(points_.size());
    float total = 0;
    along_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        total += std::hypot(points_[i].x - points_[i - 1].x, points_[i].y - points_[i - 1].y);
        along_.push_back(total);
    }
}

eng::Vec2 MeasuredStroke::pointAt(float along) const {
    if (points_.empty()) return {};
    along = std::clamp(along, 0.0f, length());
    // Finds the first point strictly beyond `along`, so i is at least 1 and the segment has
    // length. With distances 0, 30, 70, an `along` of 40 gives i = 2 and f = 0.25.
    const auto next = std::upper_bound(along_.begin(), along_.end(), along);
    if (next == along_.end()) return points_.back();
    const std::size_t i = static_cast<std::size_t>(next - along_.begin());
    const float seg = along_[i] - along_[i - 1];
    const float f = seg > 0 ? (along - along_[i - 1]) / seg : 0.0f;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * f;
}

MeasuredStroke::Nearest MeasuredStroke::nearest(eng::Vec2 q, float from, float to) const {
    Nearest best{std::numeric_limits<float>::infinity(), 0};
    if (points_.empty()) return best;
    from = std::clamp(from, 0.0f, length());
    to = std::clamp(to, from, length());
    auto consider = [&](eng::Vec2 p, float along) {
        const float d = std::hypot(q.x - p.x, q.y - p.y);
        if (d < best.distance) best = {d, along};
    };
    if (points_.size() == 1) {
        consider(points_[0], 0);
        return best;
    }
    // Only the segments that overlap from..to: the first ends at or after `from`.
    const auto first = std::lower_bound(along_.begin() + 1, along_.end(), from);
    for (std::size_t i = static_cast<std::size_t>(first - along_.begin()) - 1;
         i + 1 < points_.size() && along_[i] <= to; ++i) {
        const float a0 = along_[i], a1 = along_[i + 1];
        const eng::Vec2 a = points_[i], b = points_[i + 1];
        const float seg = a1 - a0;
        float s = a0;
        if (seg > 0) {
            const float t = ((q.x - a.x) * (b.x - a.x) + (q.y - a.y) * (b.y - a.y)) / (seg * seg);
            s = a0 + t * seg;
        }
        // The projection can fall outside the segment or the window, so the distance is held to
        // both. On a segment from (0, 0) to (30, 0) with a window of 10 to 20, q = (50, 10)
        // projects to 50 and is held at 20.
        s = std::clamp(s, std::max(a0, from), std::min(a1, to));
        const float f = seg > 0 ? (s - a0) / seg : 0.0f;
        consider({a.x + f * (b.x - a.x), a.y + f * (b.y - a.y)}, s);
    }
    return best;
}

}  // namespace tracing
