#pragma once
// The judge of a symbol written from memory: the child's strokes against the symbol's model
// strokes, 0 to 3 stars and the findings that name what to work on. It needs no scene.
//
// Method (geometric, no learned model):
// 1. The child's writing is moved and scaled, keeping its proportions, so that its box has the
//    model box's centre and larger side; every distance below is in model sizes (that side).
//    Each stroke is resampled evenly and smoothed (the finger's shake), and a hand's slant and
//    stretch (shear up to 15 degrees, stretch 0.8 to 1.25) are taken out by a least-squares
//    fit to nearest points, once against the model and once against its mirror image.
// 2. Shape: the shape distance is the larger of the two mean nearest-point distances (child to
//    model, model to child), so that stray marks and missing parts both count. The same is
//    measured against the model mirrored left to right; a symbol whose mirror image is itself
//    is never `mirrored`. Where the mirror image covers nearly the same ground as the model
//    (a, e, g, n, u: a round part with its stem on the other side), the shapes alone do not
//    tell, and each written stroke is compared with its nearest stroke of the model and of the
//    mirror image; a clearly better fit to the mirror's strokes is `mirrored` (not for models
//    of closed strokes alone, such as 8, which may go round either way).
// 3. Strokes: each stroke is resampled to a fixed number of points and every child stroke is
//    matched to at most one model stroke (in the writing's time order) by the least total mean
//    point distance, tried either way round. A matched stroke gone the other way round is
//    `direction` (for a closed stroke, such as O, the turning sense); one begun far from its
//    model's start is `start`; matched strokes out of the model's order are `order`. Writing
//    with fewer strokes than the model is first cut where it turns back sharply, so that two
//    strokes written in one go (A's legs up and down) are matched as two. A different stroke
//    count is `strokeCount`. A dot (of i and j) counts as drawn by any short stroke near it.
// 4. Stars: from the larger of the shape distance and the matched strokes' mean distance (3
//    within kThreeStars, 2 within kTwoStars, 1 within kOneStar); one less for a `start`, for a
//    model stroke left out and for a stray stroke; at most 1 when `mirrored`. In strict order,
//    `direction`, `order` and a different stroke count cost one star each as well; relaxed,
//    they are findings only. `size` and `lines` never cost.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/writing/SymbolModel.h"

namespace writing {

struct TimedPoint {
    eng::Vec2 at;       // board units
    float seconds = 0;  // when the finger was there
};
using ChildStroke = std::vector<TimedPoint>;

enum class Finding { start, direction, order, strokeCount, mirrored, shape, size, lines };

// "start", "direction", ... as the log writes them.
const char* findingName(Finding finding);

struct Judgement {
    int stars = 0;
    // Most important first: mirrored, strokeCount, shape, start, direction, order, lines, size.
    std::vector<Finding> findings;
    float shapeDistance = 0;      // against the model, in model sizes
    float mirroredDistance = 0;   // against the mirrored model
    float strokeDistance = 0;     // the matched strokes' mean point distance
    float sizeRatio = 0;          // the writing's larger side over the model's
    bool tooSmall = false;        // with `size`: smaller (else larger) than the model
    bool firstStartGood = false;  // the first stroke began where the model's first begins

    bool has(Finding f) const;
};

constexpr float kThreeStars = 0.1f;
constexpr float kTwoStars = 0.14f;
constexpr float kOneStar = 0.18f;

Judgement judge(const SymbolModel& model, const std::vector<ChildStroke>& writing,
                bool strictOrder);

}  // namespace writing
