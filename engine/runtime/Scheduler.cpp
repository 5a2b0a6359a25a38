/*
 * Keeps repeating timers in a list and, on each update, adds the frame time to those whose node is
 * running, calling back the ones that are due. Removal only marks a timer, and compact() erases
 * marked ones once no update is walking the list. Timers added by a callback wait in a second list
 * that joins the first at the end of update(). Each node also carries a count of its live timers,
 * which lets calls for a node without timers return before any search.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Slack for float frame times, so that an interval that is a whole number of frames is
// reached on that frame and not one later.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list)
            if (!t.removed && t.target == target && t.key == key) return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::schedule(const Node* target, const std::string& key, float interval,
                         std::function<void(float)> callback) {
    if (!target || !callback) return;
    if (target->timerCount_) unschedule(target, key);
    // A negative interval becomes 0, which fires on every update.
    Timer t{target, key, std::max(0.0, double(interval)), 0.0, std::move(callback), false};
    // During update() a new timer waits in added_, so the list being walked never moves.
    (updating_ ? added_ : timers_).push_back(std::move(t));
    ++const_cast<Node*>(target)->timerCount_;
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (!target || !target->timerCount_) return;
    if (Timer* t = find(target, key)) retire(*t);
    if (!updating_) compact();
}

void Scheduler::unscheduleAllFor(const Node* target) {
    if (!target || !target->timerCount_) return;
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list)
            if (!t.removed && t.target == target) retire(t);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &added_})
        for (Timer& t : *list)
            if (!t.removed) retire(t);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return target && target->timerCount_ && find(target, key) != nullptr;
}

std::size_t Scheduler::size() const {
    // Retired timers stay in the lists until compact(), so they are subtracted here.
    return timers_.size() + added_.size() - removed_;
}

// Call it once per live timer, or both counts go wrong. The callback is left in place, since it
// may be the one now running.
void Scheduler::retire(Timer& t) {
    t.removed = true;
    ++removed_;
    --const_cast<Node*>(t.target)->timerCount_;
}

void Scheduler::compact() {
    auto gone = [](const Timer& t) { return t.removed; };
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
    added_.erase(std::remove_if(added_.begin(), added_.end(), gone), added_.end());
    removed_ = 0;
}

void Scheduler::update(float dt) {
    // A callback that calls update() gets no nested step.
    if (updating_) return;
    updating_ = true;
    const double step = std::max(0.0f, dt);
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.removed || !t.target->isRunning()) continue;
        t.accumulated += step;
        // Ten steps of 0.01f add up to slightly less than 0.1f; the slack still lets a 0.1 s timer
        // fire on the tenth.
        if (t.accumulated + kTimeSlack < t.interval) continue;
        const float elapsed = float(t.accumulated);
        if (t.interval > 0) {
            // Missed intervals are not made up. With interval 1 and 2.5 s accumulated there is one
            // call, given 2.5; the subtraction leaves 1.5 and fmod keeps 0.5. The clamp covers a
            // timer that fired within the slack.
            t.accumulated = std::max(0.0, t.accumulated - t.interval);
            if (t.accumulated >= t.interval) t.accumulated = std::fmod(t.accumulated, t.interval);
        } else {
            t.accumulated = 0;
        }
        // The callback may unschedule itself or destroy its node; keep both alive meanwhile.
        Node* node = const_cast<Node*>(t.target);
        node->retain();
        t.callback(elapsed);
        node->release();
    }
    updating_ = false;
    // Compacting before the merge drops timers that were both added and removed during this
    // update.
    compact();
    for (Timer& t : added_) timers_.push_back(std::move(t));
    added_.clear();
}

}  // namespace eng
