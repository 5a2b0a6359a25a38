/*
 * Works out which way a letter's first stroke leaves checkpoint 1, and places one reusable arrow
 * sprite beside it. attach must run before show, which does nothing without a sprite; fade then
 * acts only on a visible arrow, and the next show undoes it.
 */
#include "game/tracing/StartArrow.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/StrokeGeometry.h"
#include "game/tracing/SymbolData.h"

namespace tracing {
namespace {

constexpr float kPi = 3.14159265f;
// How far along the stroke the direction is taken over (the start of a curve).
constexpr float kLookAhead = 24;

eng::Vec2 unit(eng::Vec2 v) {
    const float length = std::hypot(v.x, v.y);
    // A vector too short to have a direction becomes {0, 0}, which also avoids dividing by zero.
    return length > 1e-4f ? eng::Vec2{v.x / length, v.y / length} : eng::Vec2{0, 0};
}

}  // namespace

eng::Vec2 firstStrokeDirection(int letter) {
    if (const LetterPaths* paths = symbolPaths(letter);
        paths && paths->checkpointCount > 0 && paths->checkpoints[0].stroke >= 0 &&
        paths->checkpoints[0].stroke < paths->strokeCount) {
        const MeasuredStroke stroke(paths->strokes[paths->checkpoints[0].stroke]);
        const float at = paths->checkpoints[0].along;
        const eng::Vec2 d = unit(stroke.pointAt(at + kLookAhead) - stroke.pointAt(at));
        // Two sample points that coincide give no direction, so the checkpoints are tried next.
        if (d.x != 0 || d.y != 0) return d;
    }
    const LetterSlot* slot = symbolSlot(letter);
    if (!slot || slot->placedCount < 2) return {0, 0};
    return unit(slot->points[1] - slot->points[0]);
}

void StartArrow::attach(eng::Node* board, int z) {
    if (arrow_ || !board) return;
    arrow_ = eng::Sprite::create(kPicture);
    arrow_->setName("startArrow");
    arrow_->setVisible(false);
    board->addChild(arrow_, z);
}

void StartArrow::show(eng::Vec2 start, eng::Vec2 direction, eng::Vec2 letterCentre) {
    if (!arrow_) return;
    // A fade still running would go on to hide the newly placed arrow.
    arrow_->stopAllActions();
    fading_ = false;
    const eng::Vec2 d = unit(direction);
    if (d.x == 0 && d.y == 0) {
        arrow_->setVisible(false);
        return;
    }
    // The side of the stroke that faces away from the letter's middle.
    eng::Vec2 beside{-d.y, d.x};
    const eng::Vec2 out = start - letterCentre;
    // For a stroke going down, d is {0, -1} and beside {1, 0}; a start left of the centre gives a
    // negative product, so the side flips to {-1, 0} and the arrow lies 44 to the left and 26
    // down.
    if (beside.x * out.x + beside.y * out.y < 0) beside = beside * -1.0f;
    arrow_->setPosition(start + beside * kBeside + d * kAlong);
    // Rotation is clockwise; the picture points along +x.
    arrow_->setRotation(-std::atan2(d.y, d.x) * 180 / kPi);
    arrow_->setOpacity(255);
    arrow_->setVisible(true);
}

void StartArrow::fade() {
    if (!shown() || fading_) return;
    fading_ = true;
    arrow_->run(eng::Sequence::create({eng::FadeTo::create(kFadeSeconds, 0), eng::Hide::create()}));
}

bool StartArrow::shown() const {
    return arrow_ && arrow_->visible();
}

}  // namespace tracing
