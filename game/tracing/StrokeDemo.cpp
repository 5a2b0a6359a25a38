/*
 * Plays a guiding glide along a stretch of a letter's stroke, driven purely by elapsed time.
 * demoRoute() cuts the route from the letter, start() measures it into running arc lengths, and
 * step() turns the time so far into a travelled distance and an opacity, from which show() places
 * the finger and trail through pointAt(). attach() has to come first: without the sprites start()
 * shows nothing and setLeftHanded() is not remembered.
 */
#include "game/tracing/StrokeDemo.h"

#include <algorithm>
#include <cmath>

namespace tracing {

namespace {

// The fingertip of Guide_Finger.png, as a fraction of the picture (origin bottom left).
constexpr eng::Vec2 kFingerTip{0.44f, 0.86f};
constexpr float kTrailOpacity = 170;

float distance(eng::Vec2 a, eng::Vec2 b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

uint8_t opacityOf(float alpha) {
    return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

}  // namespace

DemoRoute demoRoute(const LetterSlot& slot, int due) {
    DemoRoute route;
    const StrokeSpan span = strokeOf(slot, due);
    // A span starting at 0 means there is no stroke to show, so the route stays empty. Checkpoints
    // count from 1, hence the k - 1 below.
    if (span.first == 0) return route;
    route.first = due;
    route.last = span.last;
    for (int k = due; k <= span.last; ++k) route.points.push_back(slot.points[k - 1]);
    return route;
}

void StrokeDemo::attach(eng::Node* board, int z) {
    // finger_ doubles as the attached mark: once it is set the trail slots are filled too, which
    // stop() relies on.
    if (finger_ || !board) return;
    for (eng::Sprite*& dot : trail_) {
        dot = eng::Sprite::create(kTrailPicture);
        dot->setName("strokeDemoTrail");
        dot->setVisible(false);
        board->addChild(dot, z);
    }
    finger_ = eng::Sprite::create(kFingerPicture);
    finger_->setName("strokeDemoFinger");
    finger_->setAnchor(kFingerTip);
    finger_->setVisible(false);
    board->addChild(finger_, z);
}

void StrokeDemo::setLeftHanded(bool left) {
    if (!finger_) return;
    finger_->setFlippedX(left);
    // The mirrored picture's fingertip lies as far from the right edge as it lay from the left.
    finger_->setAnchor(left ? eng::Vec2{1 - kFingerTip.x, kFingerTip.y} : kFingerTip);
}

void StrokeDemo::start(DemoRoute route) {
    stop();
    if (route.empty() || !finger_) return;
    route_ = std::move(route);
    // One entry per route point, as pointAt() and step() need: points (0, 0), (30, 0), (30, 40)
    // give 0, 30, 70.
    arc_.assign(1, 0.0f);
    for (std::size_t i = 1; i < route_.points.size(); ++i)
        arc_.push_back(arc_.back() + distance(route_.points[i - 1], route_.points[i]));
    elapsed_ = 0;
    travelled_ = 0;
    playing_ = true;
    show(0);
}

void StrokeDemo::stop() {
    playing_ = false;
    if (!finger_) return;
    finger_->setVisible(false);
    for (eng::Sprite* dot : trail_) dot->setVisible(false);
}

eng::Vec2 StrokeDemo::pointAt(float s) const {
    if (route_.points.empty()) return {};
    if (s <= 0) return route_.points.front();
    for (std::size_t i = 1; i < arc_.size(); ++i) {
        if (s > arc_[i]) continue;
        const float length = arc_[i] - arc_[i - 1];
        const float f = length > 0 ? (s - arc_[i - 1]) / length : 1.0f;
        const eng::Vec2 a = route_.points[i - 1], b = route_.points[i];
        return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    }
    return route_.points.back();
}

eng::Vec2 StrokeDemo::tip() const {
    return pointAt(travelled_);
}

bool StrokeDemo::step(float dt) {
    if (!playing_) return false;
    elapsed_ += dt;
    const float length = arc_.back();
    const float glide = length / kPace;
    const float glideEnd = kFadeInSeconds + glide;
    const float restEnd = glideEnd + kRestSeconds;
    const float end = restEnd + kFadeOutSeconds;
    // Holds at 0 during the fade-in and at the full length through rest and fade-out. On a
    // 100-unit route, 0.5 s gives 40; the glide ends at 0.8 s, the rest at 1.05 s and the whole at
    // 1.5 s.
    travelled_ = std::clamp((elapsed_ - kFadeInSeconds) * kPace, 0.0f, length);
    if (elapsed_ >= end) {
        stop();
        return true;
    }
    float alpha = 1;
    if (elapsed_ < kFadeInSeconds)
        alpha = elapsed_ / kFadeInSeconds;
    else if (elapsed_ > restEnd)
        alpha = 1 - (elapsed_ - restEnd) / kFadeOutSeconds;
    show(alpha);
    return false;
}

// The finger at the tip; the trail dots behind it along the route, fainter with distance.
void StrokeDemo::show(float alpha) {
    finger_->setPosition(tip());
    finger_->setOpacity(opacityOf(alpha));
    finger_->setVisible(true);
    for (int i = 0; i < kTrailDots; ++i) {
        eng::Sprite* dot = trail_[i];
        const float back = (i + 1) * kTrailSpacing;
        // A dot waits until the finger is far enough ahead for it to lie on the route: at 40 units
        // travelled only the first two show, at 26 and 12.
        const bool shown = travelled_ >= back;
        dot->setVisible(shown);
        if (!shown) continue;
        dot->setPosition(pointAt(travelled_ - back));
        const float fade = 1.0f - static_cast<float>(i) / kTrailDots;
        dot->setOpacity(opacityOf(alpha * fade * kTrailOpacity / 255));
    }
}

}  // namespace tracing
