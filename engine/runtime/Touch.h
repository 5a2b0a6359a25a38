#pragma once
// Touches, the all-at-once touch listener and the dispatcher that delivers queued events.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;  // view space: window pixels, origin top left
};
using TouchList = std::vector<Touch>;

enum class TouchPhase { Began, Moved, Ended };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    TouchList touches;
};

// Receives each began/moved/ended event with all its touches. Registered with a node's place
// in the scene graph: it hears nothing while disabled or while its node is not on stage, and
// events that arrive then are dropped, not queued.
class TouchListener : public Ref {
public:
    using Handler = std::function<void(const TouchList&, TouchEvent*)>;
    static TouchListener* create();

    Handler onBegan, onMoved, onEnded;
    void setEnabled(bool e) { enabled_ = e; }
    bool enabled() const { return enabled_; }
    Node* node() const { return node_; }

private:
    friend class TouchDispatcher;
    TouchListener() = default;
    bool enabled_ = true;
    Node* node_ = nullptr;  // not retained; the dispatcher forgets the listener with its node
};

class TouchDispatcher {
public:
    ~TouchDispatcher();
    // Retains the listener; it is removed when `node` is removed with cleanup or destroyed.
    void addListener(TouchListener* listener, Node* node);
    void removeListenersFor(const Node* node);
    void removeAll();
    std::size_t listenerCount() const { return listeners_.size(); }

    // Platform side: queue an event for the start of the next frame.
    void queue(TouchPhase phase, TouchList touches);
    // Frame step 1: deliver every queued event, in order, to every enabled listener whose
    // node is on stage (checked again before each delivery).
    void deliverQueued();
    std::size_t queuedCount() const { return queue_.size(); }

private:
    std::vector<TouchListener*> listeners_;
    std::deque<TouchEvent> queue_;
};

}  // namespace eng
