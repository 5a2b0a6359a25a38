#pragma once
// Strokes drawn the way a child's hand draws them: along a letter's checkpoints, one move a
// frame, pushed sideways by a wobble.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {

constexpr float kPi = 3.14159265f;

inline eng::Vec2 pointOf(int letter, int k) {
    const auto& p = letterCase(letter).checkpoints.at(static_cast<std::size_t>(k - 1));
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

inline float distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A hand-drawn stroke in view pixels: along the polyline through `points` at `speed` pixels
// a second (one move per 60 Hz frame), pushed sideways by a wobble of +-`wobble` pixels that
// starts at `phase` radians of its wave (0: zero at the stroke's start and end, the hand on
// the line there; pi / 2: the hand off to one side at both ends).
inline std::vector<eng::Vec2> wobblyStroke(const std::vector<eng::Vec2>& points, float speed,
                                           float wobble, float phase = 0) {
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += distance(points[i - 1], points[i]);
    const float perFrame = speed / 60;
    std::vector<eng::Vec2> out;
    if (points.size() < 2 || total <= 0) return points;
    const int frames = std::max(1, static_cast<int>(std::ceil(total / perFrame)));
    const float waves = std::max(1.0f, std::round(total / 140));  // about one wave per 140 px
    for (int f = 1; f <= frames; ++f) {
        float s = std::min(total, perFrame * static_cast<float>(f));
        const float along = s;
        std::size_t i = 1;
        while (i + 1 < points.size() && s > distance(points[i - 1], points[i])) {
            s -= distance(points[i - 1], points[i]);
            ++i;
        }
        const eng::Vec2 a = points[i - 1], b = points[i];
        const float len = std::max(1e-3f, distance(a, b));
        const eng::Vec2 dir{(b.x - a.x) / len, (b.y - a.y) / len};
        const float side = wobble * std::sin(2 * kPi * waves * along / total + phase);
        out.push_back({a.x + dir.x * s - dir.y * side, a.y + dir.y * s + dir.x * side});
    }
    return out;
}

// Checkpoints first..last of each stroke of letter n, in the order the child draws them.
inline std::vector<std::pair<int, int>> strokesOf(int n) {
    const LetterCase& lc = letterCase(n);
    std::vector<std::pair<int, int>> out;
    const int count = static_cast<int>(lc.checkpoints.size());
    for (std::size_t s = 0; s < lc.strokeStarts.size(); ++s) {
        const int first = lc.strokeStarts[s];
        const int last = s + 1 < lc.strokeStarts.size() ? lc.strokeStarts[s + 1] - 1 : count;
        out.push_back({first, last});
    }
    return out;
}

}  // namespace tracing_test
