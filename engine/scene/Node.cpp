// Node: construction, the child tree, entering and leaving the stage, actions and timers.
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/runtime/Director.h"
#include "engine/scene/RetainedChildren.h"

namespace eng {

namespace {
uint32_t nextArrival = 0;
}

Node* Node::create() {
    Node* n = new Node();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    forgetRegistrations();
    std::vector<Node*> kids;
    kids.swap(children_);
    for (Node* c : kids) {
        c->parent_ = nullptr;
        c->release();
    }
}

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child, int localZ) {
    if (!child || child == this) return;
    if (child->parent_) {
        if (Director* d = Director::existing())
            d->diagnostics().warn("addChild: the node already has a parent; not added");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival++;
    // Arrival numbers only grow, so a child whose z is not below the last one's goes at the
    // end; one with a lower z goes after the last sibling of its z. Either way the vector stays
    // in draw order without a sort (a board collecting stamps below its pictures adds many).
    if (childrenDirty_ || children_.empty() || localZ >= children_.back()->localZ_) {
        children_.push_back(child);
    } else {
        auto at = std::upper_bound(children_.begin(), children_.end(), localZ,
                                   [](int z, const Node* n) { return z < n->localZ_; });
        children_.insert(at, child);
    }
    // A child at the kept z-level is appended at the next visit; any other changes this
    // branch for the ancestors that keep it.
    markDrawingChanged();
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (child && !child->parent_) child->tag_ = tag;
    addChild(child, localZ);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = children_.end();
    if (!childrenDirty_) {
        // Sorted by (z, arrival): find it by binary search.
        it = std::lower_bound(children_.begin(), children_.end(), child,
                              [](const Node* a, const Node* b) {
                                  return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_
                                                                  : a->arrival_ < b->arrival_;
                              });
        if (it != children_.end() && *it != child) it = children_.end();
    }
    if (it == children_.end()) it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (retained_ && child->inKeptDrawing_) retained_->stale = true;
    markDrawingChanged();
    child->inKeptDrawing_ = false;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> kids;
    kids.swap(children_);
    childrenDirty_ = false;
    if (retained_) retained_->stale = true;
    markDrawingChanged();
    for (Node* c : kids) {
        c->inKeptDrawing_ = false;
        if (c->running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::setLocalZ(int z) {
    if (z == localZ_) return;
    if (parent_ && parent_->retained_ &&
        (z == parent_->retained_->z || localZ_ == parent_->retained_->z))
        parent_->retained_->stale = true;  // joins or leaves the kept z-level, maybe mid-way
    markDrawingChanged();
    inKeptDrawing_ = false;
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::sortChildren() const {
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZ_ != b->localZ_ ? a->localZ_ < b->localZ_ : a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::children() const {
    if (childrenDirty_) sortChildren();
    return children_;
}

// --- stage -----------------------------------------------------------------------------------

void Node::enterOrExitChildren(bool enter) {
    // Over a retained copy: an override may add, remove or free children (its siblings too)
    // while the walk is under way. Children no longer here are skipped.
    std::vector<Node*> kids = children();
    for (Node* c : kids) c->retain();
    for (Node* c : kids) {
        if (c->parent_ != this || c->running_ == enter) continue;
        if (enter)
            c->onEnter();
        else
            c->onExit();
    }
    for (Node* c : kids) c->release();
}

void Node::onEnter() {
    running_ = true;
    enterOrExitChildren(true);
}

void Node::onExit() {
    running_ = false;
    enterOrExitChildren(false);
}

void Node::forgetRegistrations() {
    if (Director* d = Director::existing()) {
        if (actionCount_) d->actions().removeAllFor(this);
        if (timerCount_) d->scheduler().unscheduleAllFor(this);
        if (hasListener_) d->touches().removeListenersFor(this);
    }
}

void Node::cleanup() {
    forgetRegistrations();
    for (Node* c : children_) c->cleanup();
}

// --- actions and timers ----------------------------------------------------------------------

Action* Node::run(Action* action) {
    if (action) director().actions().add(action, this);
    return action;
}

void Node::stopAllActions() {
    if (actionCount_) director().actions().removeAllFor(this);
}

void Node::stopAction(Action* action) {
    if (action && actionCount_) director().actions().remove(action);
}

std::size_t Node::runningActionCount() const {
    return actionCount_;
}

void Node::schedule(const std::string& key, float interval, std::function<void(float)> callback) {
    director().scheduler().schedule(this, key, interval, std::move(callback));
}

void Node::unschedule(const std::string& key) {
    if (timerCount_) director().scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return timerCount_ && director().scheduler().isScheduled(this, key);
}

}  // namespace eng
