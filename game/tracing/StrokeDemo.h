#pragma once
// "Watch me": a finger that glides along the stroke that is due, from the due checkpoint to
// the stroke's last one, at a child's pace and with a short fading trail, then fades away.
// It is a drawing only: its sprites take no touches and the scene never hit-tests them, so
// it reaches no checkpoint and paints nothing.
//
// Timeline of one glide: fade in at the first point (kFadeInSeconds), glide at kPace board
// units a second through the route's points in order, rest (kRestSeconds), fade out
// (kFadeOutSeconds). stop() hides everything at once.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/tracing/LetterData.h"

namespace tracing {

// Checkpoints first..last of the due stroke, and their board points in that order.
struct DemoRoute {
    int first = 0, last = 0;
    std::vector<eng::Vec2> points;
    bool empty() const { return points.empty(); }
};

// The route from checkpoint `due` to the end of its stroke; empty when `due` is not a placed
// checkpoint of the letter (the chain is complete, or J's unplaced ninth is due).
DemoRoute demoRoute(const LetterSlot& slot, int due);

class StrokeDemo {
public:
    static constexpr const char* kFingerPicture = "Guide_Finger.png";
    static constexpr const char* kTrailPicture = "Guide_Trail.png";
    static constexpr int kTrailDots = 10;
    static constexpr float kTrailSpacing = 14;  // board units between trail dots
    static constexpr float kPace = 200;         // board units a second
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kRestSeconds = 0.25f;
    static constexpr float kFadeOutSeconds = 0.45f;

    // Adds the finger and its trail, hidden, to `board` above everything on it (once).
    void attach(eng::Node* board, int z);
    bool attached() const { return finger_ != nullptr; }
    // A left hand: the finger's picture mirrored, its hand on the other side of the stroke.
    void setLeftHanded(bool left);

    // Starts a glide along `route` (nothing for an empty route).
    void start(DemoRoute route);
    // Hides the finger and the trail at once.
    void stop();
    bool playing() const { return playing_; }
    // Advances a playing glide by dt. True in the step in which it ends.
    bool step(float dt);

    const DemoRoute& route() const { return route_; }
    // Where the fingertip is, in board space.
    eng::Vec2 tip() const;

private:
    // The point at arc length s along the route.
    eng::Vec2 pointAt(float s) const;
    void show(float alpha);

    eng::Sprite* finger_ = nullptr;  // owned by the board
    eng::Sprite* trail_[kTrailDots] = {};
    DemoRoute route_;
    std::vector<float> arc_;  // arc length at each route point
    float elapsed_ = 0;
    float travelled_ = 0;
    bool playing_ = false;
};

}  // namespace tracing
