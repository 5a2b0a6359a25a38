// The action base classes: binding, interval timing and instant firing.
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

namespace {
// Slack for float frame times: 60 steps of (float)(1/60) must end a one-second action.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Action::start(Node* target) {
    target_ = target;
}

IntervalAction::IntervalAction(float duration) : duration_(std::max(0.0f, duration)) {}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void IntervalAction::step(float dt) {
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = std::max(0.0f, dt);  // a sequence hands its leftover to a new step
    } else {
        elapsed_ += std::max(0.0f, dt);
    }
    float t = 1;
    if (duration_ > 0 && elapsed_ + kTimeSlack < duration_)
        t = static_cast<float>(std::min(1.0, elapsed_ / duration_));
    update(t);
}

bool IntervalAction::done() const {
    return !firstStep_ && elapsed_ + kTimeSlack >= duration_;
}

float IntervalAction::leftover() const {
    if (!done()) return 0;
    return static_cast<float>(std::max(0.0, elapsed_ - duration_));
}

void IntervalAction::reset() {
    elapsed_ = 0;
    firstStep_ = true;
}

void InstantAction::step(float dt) {
    if (fired_) return;
    fired_ = true;
    leftover_ = std::max(0.0f, dt);
    fire();
}

}  // namespace eng
