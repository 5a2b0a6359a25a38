// Scale, move, jump, rotate, fade and delay.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Linear from a to b that lands exactly on b at t = 1.
float lerp(float a, float b, float t) {
    // The end value is returned directly because rounding can spoil the formula: from 1e8 to 1, b
    // - a rounds to -1e8 in float and the sum would be 0. A t below 0 is not clamped.
    return t >= 1 ? b : a + (b - a) * t;
}

}  // namespace

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo(duration, scaleX, scaleY);
    a->autorelease();
    return a;
}

// The start scale is read here, not at creation, so a ScaleTo later in a sequence continues from
// the scale the earlier steps left.
void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = new MoveTo(duration, position);
    a->autorelease();
    return a;
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo(duration, position, height, jumps);
    a->autorelease();
    return a;
}

void JumpTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->position();
}

void JumpTo::update(float t) {
    float y = lerp(start_.y, end_.y, t);
    if (jumps_ > 0 && t < 1) {
        // Each jump is the parabola 4f(1 - f), which is 0 at both ends and 1 in the middle. With 2
        // jumps, t = 0.25 gives f = 0.5 and the full height, and t = 0.5 gives f = 0, back on the
        // straight path. At t = 1 the arc is skipped, so y is exactly the end value.
        double f = static_cast<double>(t) * jumps_;
        f -= std::floor(f);  // fraction of the current jump
        y += static_cast<float>(height_ * 4 * f * (1 - f));
    }
    target_->setPosition(lerp(start_.x, end_.x, t), y);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy(duration, degrees);
    a->autorelease();
    return a;
}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    // The end angle is relative to the angle read in start(), so every restart turns further: 90
    // degrees from 30 ends at 120, and the next round at 210.
    target_->setRotation(lerp(start_, start_ + delta_, t));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo(duration, opacity);
    a->autorelease();
    return a;
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    float o = lerp(start_, float(end_), t);
    // Clamping comes before the cast because a value outside 0..255 would wrap in uint8_t.
    // Rounding is to nearest: halfway from 255 to 0 is 127.5, which becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(o, 0.0f, 255.0f))));
}

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime(duration);
    a->autorelease();
    return a;
}

}  // namespace eng
