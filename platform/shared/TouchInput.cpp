#include "platform/shared/TouchInput.h"

#include <algorithm>

namespace shared {

bool TouchInput::has(const eng::TouchList& list, int id) {
    return std::any_of(list.begin(), list.end(), [id](const eng::Touch& t) { return t.id == id; });
}

int TouchInput::freeId() const {
    for (int id = 0;; ++id) {
        bool used = std::any_of(active_.begin(), active_.end(),
                                [id](const auto& kv) { return kv.second.id == id; });
        if (!used) return id;
    }
}

void TouchInput::closeBatch() {
    if (!began_.empty()) ready_.push_back({eng::TouchPhase::Began, std::move(began_)});
    if (!moved_.empty()) ready_.push_back({eng::TouchPhase::Moved, std::move(moved_)});
    if (!ended_.empty()) ready_.push_back({eng::TouchPhase::Ended, std::move(ended_)});
    began_.clear();
    moved_.clear();
    ended_.clear();
}

void TouchInput::press(Key key, eng::Vec2 p) {
    // A second down without an up (an up we never saw): end the old touch first.
    if (active_.count(key)) lift(key, active_[key].last);
    int id = freeId();
    // The id may have ended (or moved) earlier this frame: that must reach the game before
    // this began, so the gathered events are closed off first.
    if (has(moved_, id) || has(ended_, id)) closeBatch();
    active_[key] = {id, p};
    began_.push_back({id, p});
}

void TouchInput::move(Key key, eng::Vec2 p) {
    auto it = active_.find(key);
    if (it == active_.end()) return;  // not down: a mouse hovering, a finger we never saw
    it->second.last = p;
    const int id = it->second.id;
    for (eng::Touch& t : moved_) {
        if (t.id == id) {
            t.location = p;  // only the latest point of a frame counts
            return;
        }
    }
    moved_.push_back({id, p});
}

void TouchInput::lift(Key key, eng::Vec2 p) {
    auto it = active_.find(key);
    if (it == active_.end()) return;
    const int id = it->second.id;
    active_.erase(it);
    // The touch may have moved this frame; its moved entry stays (moved is queued before ended).
    ended_.push_back({id, p});
}

void TouchInput::liftAll() {
    while (!active_.empty()) {
        auto it = active_.begin();
        lift(it->first, it->second.last);
    }
}

std::vector<eng::TouchEvent> TouchInput::pending() const {
    std::vector<eng::TouchEvent> out = ready_;
    if (!began_.empty()) out.push_back({eng::TouchPhase::Began, began_});
    if (!moved_.empty()) out.push_back({eng::TouchPhase::Moved, moved_});
    if (!ended_.empty()) out.push_back({eng::TouchPhase::Ended, ended_});
    return out;
}

void TouchInput::flush(eng::TouchDispatcher& touches) {
    closeBatch();
    for (eng::TouchEvent& e : ready_) touches.queue(e.phase, std::move(e.touches));
    ready_.clear();
}

}  // namespace shared
