#pragma once
// Where a press starts the trace of a letter: anywhere in a square centred on checkpoint 1, at
// least kLeastSide board units and kLeastMillimetres on the screen across, and anywhere within
// half that side of the letter's first stroke between the stroke's own start and checkpoint 1
// (the top of I's and J's stems lies above their first checkpoint, O's start beside it), so
// that a child who starts where the letter starts is taken.
#include "engine/core/Math.h"
#include "game/tracing/StrokeGeometry.h"

namespace tracing {

class StartTarget {
public:
    // The square's side before the screen's size is known, and never less.
    static constexpr float kLeastSide = 48;
    static constexpr float kLeastMillimetres = 10;

    // The side for a board on which kLeastMillimetres come to `leastMillimetresInUnits` board
    // units (0 while the screen's size is unknown).
    static float sideFor(float leastMillimetresInUnits);

    // Letter n's target of side `side`; a letter without paths has the square only.
    void layOut(int letter, float side);
    float side() const { return side_; }

    // Whether a press at board point p starts the trace, checkpoint 1 lying at `start`.
    bool contains(eng::Vec2 start, eng::Vec2 p) const;

private:
    float side_ = kLeastSide;
    MeasuredStroke stroke_;  // the first stroke...
    float leadEnd_ = 0;      // ...from its start to here (checkpoint 1); 0: no lead
};

}  // namespace tracing
