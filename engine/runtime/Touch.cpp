#include "engine/runtime/Touch.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

TouchDispatcher::~TouchDispatcher() {
    // Nodes may be gone by now: release the listeners without touching them.
    for (TouchListener* l : listeners_) {
        l->node_ = nullptr;
        l->release();
    }
}

void TouchDispatcher::addListener(TouchListener* listener, Node* node) {
    if (!listener || !node) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listener->retain();
    listener->node_ = node;
    node->hasListener_ = true;
    listeners_.push_back(listener);
}

void TouchDispatcher::removeListenersFor(const Node* node) {
    if (!node) return;
    std::vector<TouchListener*> gone;
    auto keep = std::remove_if(listeners_.begin(), listeners_.end(), [&](TouchListener* l) {
        if (l->node_ != node) return false;
        gone.push_back(l);
        return true;
    });
    listeners_.erase(keep, listeners_.end());
    const_cast<Node*>(node)->hasListener_ = false;
    for (TouchListener* l : gone) {
        l->node_ = nullptr;  // a delivery in progress skips it from now on
        l->release();
    }
}

void TouchDispatcher::removeAll() {
    std::vector<TouchListener*> gone;
    gone.swap(listeners_);
    for (TouchListener* l : gone) {
        if (l->node_) l->node_->hasListener_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

void TouchDispatcher::queue(TouchPhase phase, TouchList touches) {
    // An event without touches carries nothing to act on; handlers never see an empty list.
    if (touches.empty()) return;
    queue_.push_back({phase, std::move(touches)});
}

void TouchDispatcher::deliverQueued() {
    // Events queued by the handlers themselves wait for the next frame.
    std::deque<TouchEvent> events;
    events.swap(queue_);
    std::vector<TouchListener*> targets;
    for (TouchEvent& event : events) {
        targets = listeners_;
        for (TouchListener* l : targets) l->retain();
        for (TouchListener* l : targets) {
            // Checked before each delivery: an earlier handler may have closed the gate,
            // removed the listener or taken its node off the stage.
            if (!l->enabled_ || !l->node_ || !l->node_->isRunning()) continue;
            const TouchListener::Handler* h = event.phase == TouchPhase::Began   ? &l->onBegan
                                              : event.phase == TouchPhase::Moved ? &l->onMoved
                                                                                 : &l->onEnded;
            if (*h) {
                TouchListener::Handler call = *h;  // the handler may replace itself
                // The handler may remove its own node; keep it alive until the call returns.
                Node* node = l->node_;
                node->retain();
                call(event.touches, &event);
                node->release();
            }
        }
        for (TouchListener* l : targets) l->release();
    }
}

}  // namespace eng
