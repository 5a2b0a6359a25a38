#pragma once
// A small arrow beside the first checkpoint that shows which way the first stroke goes, from
// the letter's stroke data; it fades out once the trace starts. It is a drawing only: it takes
// no touches.
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace tracing {

// The way letter n's first stroke leaves checkpoint 1, a unit vector in board space: along the
// letter's path when it has one, else towards checkpoint 2; {0, 0} when there is none.
eng::Vec2 firstStrokeDirection(int letter);

class StartArrow {
public:
    static constexpr const char* kPicture = "Guide_Arrow.png";
    static constexpr float kFadeSeconds = 0.35f;
    // How far beside the stroke the arrow's centre lies, and how far along it, in board units.
    static constexpr float kBeside = 44;
    static constexpr float kAlong = 26;

    // Adds the arrow, hidden, to `board` at depth z (once).
    void attach(eng::Node* board, int z);
    // Shows it beside `start`, pointing along `direction`, on the side of the stroke away from
    // `letterCentre` (outside the letter, off its other strokes); hidden for no direction.
    void show(eng::Vec2 start, eng::Vec2 direction, eng::Vec2 letterCentre);
    // Fades it out (nothing when it is not shown).
    void fade();
    bool shown() const;
    eng::Sprite* sprite() const { return arrow_; }

private:
    eng::Sprite* arrow_ = nullptr;  // owned by the board
    bool fading_ = false;
};

}  // namespace tracing
