#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() {
    // Nodes may be gone by now: release the actions without touching their targets.
    for (Entry& e : entries_) e.action->release();
}

void ActionManager::add(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    entries_.push_back({action, target, false, false});
    ++target->actionCount_;
}

void ActionManager::remove(Action* action) {
    for (Entry& e : entries_) {
        if (e.action != action || e.removed) continue;
        retire(e, true);
        break;
    }
    if (!updating_) compact();
}

void ActionManager::removeAllFor(const Node* target) {
    if (!target || target->actionCount_ == 0) return;
    // Count first: stop() may run game code that starts or stops more actions.
    for (std::size_t i = 0; i < entries_.size() && target->actionCount_ > 0; ++i) {
        Entry& e = entries_[i];
        if (e.target == target && !e.removed) retire(e, true);
    }
    if (!updating_) compact();
}

void ActionManager::removeAll() {
    for (Entry& e : entries_)
        if (!e.removed) retire(e, false);
    if (!updating_) compact();
}

std::size_t ActionManager::size() const {
    return entries_.size() - removed_;
}

void ActionManager::retire(Entry& e, bool stopAction) {
    e.removed = true;
    ++removed_;
    --e.target->actionCount_;
    if (stopAction && e.started && !e.action->done()) e.action->stop();
}

void ActionManager::compact() {
    if (removed_ == 0) return;
    // Release after erasing: a released action's destructor may touch the manager.
    std::vector<Action*> dead;
    dead.reserve(removed_);
    auto keep = std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        if (e.removed) dead.push_back(e.action);
        return e.removed;
    });
    entries_.erase(keep, entries_.end());
    removed_ = 0;
    for (Action* a : dead) a->release();
}

void ActionManager::update(float dt) {
    if (updating_) return;
    updating_ = true;
    // Only the entries present now: actions run during this update wait for the next one.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].removed) continue;
        Node* target = entries_[i].target;
        if (!target->isRunning()) continue;
        Action* action = entries_[i].action;
        // Keep the node alive through the step: a remove-self may drop its last holder.
        target->retain();
        if (!entries_[i].started) {
            entries_[i].started = true;
            action->reset();
            action->start(target);
            action->step(0);
        } else {
            action->step(dt);
        }
        Entry& e = entries_[i];  // the vector may have grown during the step
        if (!e.removed && action->done()) retire(e, false);
        target->release();
    }
    updating_ = false;
    compact();
}

}  // namespace eng
