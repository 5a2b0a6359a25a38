#include "game/tracing/CarefulTrace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/app/StoredSettings.h"
#include "game/tracing/SymbolData.h"

namespace tracing {

float CarefulTrace::toleranceFor(int setting) {
    if (setting < 0 || setting >= stored::kCarefulTracingModes) return 0.0f;
    return static_cast<float>(stored::kCarefulToleranceUnits[setting]);
}

float CarefulTrace::toleranceFor(int setting, float unitsPerMillimetre) {
    const float units = toleranceFor(setting);
    if (units <= 0 || !(unitsPerMillimetre > 0)) return units;
    return std::max(units, kToleranceMillimetres[setting] * unitsPerMillimetre);
}

void CarefulTrace::layOut(int letter, float tolerance) {
    paths_ = tolerance > 0 ? symbolPaths(letter) : nullptr;
    tolerance_ = tolerance;
    strokes_.clear();
    if (paths_)
        for (int s = 0; s < paths_->strokeCount; ++s) strokes_.emplace_back(paths_->strokes[s]);
    next_ = 1;
    follower_ = {};
    joiner_ = {};
    joining_ = false;
}

int CarefulTrace::strokeOf(int k) const {
    if (!paths_ || k < 1 || k > paths_->checkpointCount) return -1;
    const int s = paths_->checkpoints[k - 1].stroke;
    return s >= 0 && s < static_cast<int>(strokes_.size()) ? s : -1;
}

float CarefulTrace::entryLimit(int k) const {
    const bool startsStroke = k == 1 || strokeOf(k - 1) != strokeOf(k);
    return paths_->checkpoints[startsStroke ? k - 1 : k - 2].along + tolerance_;
}

void CarefulTrace::join(Follower& f, eng::Vec2 p, float limit) const {
    f.on = false;
    const int s = strokeOf(next_);
    if (s < 0) return;
    const MeasuredStroke::Nearest n =
        strokes_[s].nearest(p, 0, std::numeric_limits<float>::infinity());
    if (n.distance > tolerance_ || n.along > std::min(limit, entryLimit(next_))) return;
    f = {true, s, n.along, n.along, n.along};
}

void CarefulTrace::follow(Follower& f, eng::Vec2 p) const {
    // Not behind the furthest point by more than the slack, and not far ahead of the finger:
    // a later part of the stroke that comes near is no short cut. Inside a sharp corner the
    // nearest point may lie up to about three tolerances further on.
    const float ahead = 3 * tolerance_ + 4 * kSampleStep;
    const MeasuredStroke::Nearest n =
        strokes_[f.stroke].nearest(p, f.furthest - kBackSlack, f.along + ahead);
    if (n.distance > tolerance_) {
        f.on = false;
        return;
    }
    f.along = n.along;
    f.furthest = std::max(f.furthest, n.along);
}

void CarefulTrace::touchBegan(eng::Vec2 p) {
    finger_ = p;
    follower_ = {};
    joiner_ = {};
    joining_ = false;
    if (active()) join(follower_, p, entryLimit(next_));
}

void CarefulTrace::touchMoved(eng::Vec2 p) {
    const eng::Vec2 from = finger_;
    finger_ = p;
    if (!active() || !follower_.on) return;
    const float length = std::hypot(p.x - from.x, p.y - from.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    for (int i = 1; i <= steps && follower_.on; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        step(i == steps ? p : from + (p - from) * f);
    }
}

void CarefulTrace::step(eng::Vec2 p) {
    if (joining_) {
        // The new stroke is tried afresh whenever the finger is not on it, from its start
        // only: where one stroke runs into the next. (Joining it further on would let B's
        // lower bowl be taken from the upper one, where the two come close.)
        if (joiner_.on) follow(joiner_, p);
        if (!joiner_.on) join(joiner_, p, tolerance_);
    }
    follow(follower_, p);
    if (joining_ && !follower_.on && joiner_.on) {
        follower_ = joiner_;
        joining_ = false;
    }
    if (!follower_.on) joining_ = false;
}

void CarefulTrace::touchEnded() {
    follower_.on = false;
    joiner_.on = false;
    joining_ = false;
}

bool CarefulTrace::mayReachOn(const Follower& f, int k) const {
    return f.on && strokeOf(k) == f.stroke && f.joinedAt <= entryLimit(k) &&
           f.furthest >= f.joinedAt + kForward;
}

bool CarefulTrace::mayReach(int k) const {
    if (!active()) return true;
    return mayReachOn(follower_, k) || (joining_ && mayReachOn(joiner_, k));
}

void CarefulTrace::reached(int k) {
    if (!active()) return;
    if (joining_ && joiner_.on && strokeOf(k) == joiner_.stroke) {
        follower_ = joiner_;
        joining_ = false;
    }
    next_ = std::max(next_, k + 1);
    const int s = strokeOf(next_);
    if (follower_.on && s >= 0 && s != follower_.stroke) {
        if (!joining_ || joiner_.stroke != s) joiner_ = {};
        joining_ = true;
    } else {
        joining_ = false;
    }
}

}  // namespace tracing
