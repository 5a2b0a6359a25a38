#pragma once
// The tracing brush: an invisible sprite on the board that follows the finger, and the
// coloured stamps it leaves over the paint area. It owns
// - the brush sprite ("brushSprite", fully transparent; its box is what touches the
//   checkpoints and the paint area),
// - the touch it follows: that touch's id and its last point, from which the next move walks,
// - the walk between two samples: a move is followed in steps of at most kStep board units,
//   so a quick finger still meets every checkpoint and paints a solid line,
// - the stamp set (StampSet), which wipe() empties when a letter is laid out.
// What happens at each step (the checkpoints, careful tracing, the colour) is the caller's:
// moveTo() hands it every point of the walk.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/tracing/StampSet.h"

namespace tracing {

class Brush {
public:
    static constexpr const char* kPicture = "Nail_brush_partDummy.png";
    // Where the brush waits between touches, overlapping nothing.
    static constexpr eng::Vec2 kPark{10000, 10000};
    // Longest stretch the brush covers between two looks at the checkpoints and the paint.
    static constexpr float kStep = 12;
    // Most steps one move is walked in: a jump across the board's diagonal (855 units) still
    // gets steps of at most kStep; a longer one gets fewer, longer steps.
    static constexpr int kMaxSteps = 72;

    // Adds the brush sprite to `board` at depth z, parked, scale 0.6, transparent and tinted
    // red; the stamps go onto `board` wherever the brush overlaps `paintArea` (a child of it).
    void build(eng::Node* board, const eng::Node* paintArea, int z);

    // A touch began at board point p: its first move walks from here.
    void touchBegan(int touchId, eng::Vec2 p) {
        from_ = p;
        touchId_ = touchId;
    }
    // A move of touch `touchId` to board point p: the brush walks there from the touch's last
    // point (from p itself for a touch it did not see begin), and `step(point)` runs at each
    // point of the walk, ending exactly on p.
    template <class Step>
    void moveTo(int touchId, eng::Vec2 p, Step&& step);
    // The finger lifted: the brush parks and follows no touch.
    void lift() {
        park();
        touchId_ = -1;
    }
    // The brush waits off the board (the touch it follows, if any, goes on from its point).
    void park() { sprite_->setPosition(kPark); }
    // The brush at board point p.
    void placeAt(eng::Vec2 p) { sprite_->setPosition(p); }
    eng::Rect box() const { return sprite_->boundingBox(); }

    // The brush overlaps the paint area: a stamp goes where it is.
    bool overPaintArea() const { return box().intersects(paintArea_->boundingBox()); }
    // A stamp at board point p, tinted `colour` (null: the picture's own).
    void stamp(eng::Vec2 p, const eng::Color3B* colour) { stamps_.add(board_, p, colour); }
    // Takes every stamp off the board.
    void wipe() { stamps_.wipe(); }

private:
    eng::Node* board_ = nullptr;            // owned by the scene graph
    const eng::Node* paintArea_ = nullptr;  // likewise
    eng::Sprite* sprite_ = nullptr;         // likewise; a child of board_
    // The touch followed (-1: none) and its last point (its began point until the first move).
    int touchId_ = -1;
    eng::Vec2 from_;
    StampSet stamps_;
};

// The finger passed over every point between two samples: the brush looks at the checkpoints
// and paints at most kStep apart along the way. A move no longer than one step is one brush
// step at the new point.
template <class Step>
void Brush::moveTo(int touchId, eng::Vec2 to, Step&& step) {
    const eng::Vec2 from = touchId_ == touchId ? from_ : to;
    from_ = to;
    touchId_ = touchId;
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Compared as a float, so that no length (however absurd) overflows the count.
    const float wanted = std::ceil(length / kStep);
    const int steps = wanted >= static_cast<float>(kMaxSteps) ? kMaxSteps
                      : wanted > 1                            ? static_cast<int>(wanted)
                                                              : 1;
    for (int i = 1; i < steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        step(eng::Vec2{from.x + dx * f, from.y + dy * f});
    }
    step(to);
}

}  // namespace tracing
