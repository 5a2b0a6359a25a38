/*
 * Keeps the first stroke and the lead before checkpoint 1 when a letter is laid out, then tests
 * presses against a square and that lead; layOut must run for each letter before contains.
 */
#include "game/tracing/StartTarget.h"

#include <algorithm>
#include <cmath>

#include "game/tracing/SymbolData.h"

namespace tracing {

float StartTarget::sideFor(float leastMillimetresInUnits) {
    return std::max(kLeastSide, leastMillimetresInUnits);
}

void StartTarget::layOut(int letter, float side) {
    side_ = std::max(kLeastSide, side);
    // Cleared first, so that an early return leaves no lead from the letter before.
    stroke_ = {};
    leadEnd_ = 0;
    const LetterPaths* paths = symbolPaths(letter);
    if (!paths || paths->checkpointCount < 1) return;
    const CheckpointOnStroke& first = paths->checkpoints[0];
    if (first.stroke < 0 || first.stroke >= paths->strokeCount) return;
    stroke_ = MeasuredStroke(paths->strokes[first.stroke]);
    leadEnd_ = std::max(0.0f, first.along);
}

bool StartTarget::contains(eng::Vec2 start, eng::Vec2 p) const {
    // With side 48, a press 24 units off on either axis still counts.
    const float half = side_ / 2;
    if (std::fabs(p.x - start.x) <= half && std::fabs(p.y - start.y) <= half) return true;
    return leadEnd_ > 0 && stroke_.nearest(p, 0, leadEnd_).distance <= half;
}

}  // namespace tracing
