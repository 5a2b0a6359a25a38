#pragma once
// Writing made from a symbol's model the way a child's finger would give it: points a few
// board units apart with times, moved, scaled, slanted and shaken as asked.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/writing/SymbolModel.h"
#include "game/writing/WriteJudge.h"

namespace writing_test {

using writing::ChildStroke;
using writing::Polyline;
using writing::SymbolModel;

struct Distortion {
    float scale = 1;         // about the box centre
    float slantDegrees = 0;  // x leans with height
    eng::Vec2 offset;
    float jitter = 0;  // each point moved up to this share of the symbol's height
    unsigned seed = 1;
};

inline Distortion shaken(float jitter, unsigned seed) {
    Distortion d;
    d.jitter = jitter;
    d.seed = seed;
    return d;
}
inline Distortion scaled(float scale) {
    Distortion d;
    d.scale = scale;
    return d;
}

// Each stroke sampled every `spacing` units along its polyline, timed at a finger's pace.
inline std::vector<ChildStroke> writtenLike(const std::vector<Polyline>& strokes,
                                            const eng::Rect& box, const Distortion& d = {},
                                            float spacing = 5) {
    std::mt19937 random(d.seed);
    std::uniform_real_distribution<float> shake(-d.jitter, d.jitter);
    const float height = std::max(box.size.height, box.size.width);
    const eng::Vec2 c{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    const float lean = std::tan(d.slantDegrees * 3.14159265f / 180);
    std::vector<ChildStroke> out;
    float t = 0;
    for (const Polyline& line : strokes) {
        ChildStroke stroke;
        auto put = [&](eng::Vec2 p) {
            eng::Vec2 q = p - c;
            q.x += lean * q.y;
            q = c + q * d.scale + d.offset;
            q.x += shake(random) * height;
            q.y += shake(random) * height;
            stroke.push_back({q, t});
            t += spacing / 300;
        };
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const eng::Vec2 a = line[i], b = line[i + 1];
            const float len = std::hypot(b.x - a.x, b.y - a.y);
            const int steps = std::max(1, static_cast<int>(len / spacing));
            for (int k = 0; k < steps; ++k) put(a + (b - a) * (static_cast<float>(k) / steps));
        }
        if (!line.empty()) put(line.back());
        out.push_back(std::move(stroke));
        t += 0.4f;
    }
    return out;
}

inline std::vector<ChildStroke> writtenLike(const SymbolModel& model, const Distortion& d = {}) {
    return writtenLike(model.strokes, model.box, d);
}

// The symbols whose mirror image is themselves.
inline bool mirrorSymmetric(const std::string& text) {
    return std::string("AHIMOTUVWXYilovwx08").find(text) != std::string::npos;
}

}  // namespace writing_test
