#pragma once
// Careful tracing: which move events may reach a checkpoint when the parent asks the child to
// follow the letter. The scene asks mayReach(k) before it lets the brush reach checkpoint k;
// when the rule is off, every move may.
//
// The rule, in board units, on the letter's strokes as the pictures draw them (LetterPaths):
// - The child traces towards the next checkpoint, the one after the highest reached (1 after
//   a layout). It lies on a stroke S; its entry limit is the distance along S of the checkpoint
//   before it on S, or of itself when it starts S, plus the tolerance.
// - A touch whose nearest point of S lies within the tolerance and no further along S than the
//   entry limit puts the finger on the letter. Any other touch reaches nothing until lifted.
// - Each move is followed in steps of at most kSampleStep. The finger stays on the letter while
//   it keeps within the tolerance of the part of S that begins kBackSlack behind the furthest
//   point it has come to: leaving the stroke, or going back along it by more than the slack
//   and the tolerance, ends the stroke there; the next touch goes on from the last reached
//   checkpoint. (Measuring only forward of that point keeps a finger that cuts a sharp corner
//   from being taken for one going back along the first leg.)
// - When the next checkpoint lies on another stroke, the finger may go on in the same touch:
//   it keeps to the old stroke while it also tries the new one within the tolerance of the
//   new one's start (the joint of B's bowls, the turns of M, N, W, Y and Z), and is off the
//   letter only when neither holds.
// - Checkpoint k may be reached while the finger follows k's stroke, having joined it no
//   further along than k's entry limit and having since moved at least kForward along it.
#include <vector>

#include "engine/core/Math.h"
#include "game/tracing/LetterPaths.h"
#include "game/tracing/StrokeGeometry.h"

namespace tracing {

class CarefulTrace {
public:
    // The finger's path is checked at least this often along a move.
    static constexpr float kSampleStep = 4.0f;
    // How far back along the stroke a finger may wander before the stroke ends.
    static constexpr float kBackSlack = 24.0f;
    // How far along its stroke the finger must have moved before it reaches a checkpoint.
    static constexpr float kForward = 2.0f;

    // The tolerance, in board units, for the "CarefulTracing" setting: 1 = 60, 2 = 40, 3 = 25;
    // 0 and any other value: 0, the rule is off.
    static float toleranceFor(int setting);
    // The same in millimetres on the screen (1 = 8, 2 = 5, 3 = 3 mm), for a board on which a
    // millimetre is `unitsPerMillimetre` board units; never less than the units above, which
    // are all there is while the screen's size is unknown (0).
    static constexpr float kToleranceMillimetres[] = {0, 8, 5, 3};
    static float toleranceFor(int setting, float unitsPerMillimetre);

    // Starts symbol id `letter`'s chain over (checkpoint 1 next, finger off the letter). A
    // tolerance of 0 or less, or a letter without paths, turns the rule off.
    void layOut(int letter, float tolerance);
    bool active() const { return paths_ != nullptr; }

    // The finger in board space.
    void touchBegan(eng::Vec2 p);
    void touchMoved(eng::Vec2 p);
    void touchEnded();

    // Whether this move may reach checkpoint k (always, when the rule is off).
    bool mayReach(int k) const;
    // The scene reached checkpoint k.
    void reached(int k);

    // The finger follows the letter in this touch.
    bool onLetter() const { return follower_.on; }

private:
    // The finger on one stroke.
    struct Follower {
        bool on = false;
        int stroke = 0;
        float along = 0;     // where on the stroke the finger is
        float furthest = 0;  // the furthest along it the finger has come
        float joinedAt = 0;  // where the finger joined it
    };

    int strokeOf(int k) const;
    float entryLimit(int k) const;
    // Puts f on the next checkpoint's stroke when p lies within its entry, and no further
    // along it than `limit`.
    void join(Follower& f, eng::Vec2 p, float limit) const;
    void follow(Follower& f, eng::Vec2 p) const;
    bool mayReachOn(const Follower& f, int k) const;
    void step(eng::Vec2 p);

    const LetterPaths* paths_ = nullptr;  // null: the rule is off
    std::vector<MeasuredStroke> strokes_;
    float tolerance_ = 0;

    int next_ = 1;          // the checkpoint the child traces towards
    Follower follower_;     // the stroke the finger follows
    bool joining_ = false;  // the next checkpoint lies on another stroke...
    Follower joiner_;       // ...which the finger may be following as well
    eng::Vec2 finger_;      // the last point followed
};

}  // namespace tracing
