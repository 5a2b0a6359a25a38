#pragma once
// The scene-graph node: transform, look, children, actions and timers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/DrawList.h"

namespace eng {

class Action;
class Scene;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // Name of the class, reported by the headless dump ("Node", "Sprite", ...). Game layers
    // return their own class name.
    virtual const char* typeName() const { return "Node"; }

    // --- transform -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }
    // Anchor as a fraction of the content size.
    void setAnchor(Vec2 a);
    Vec2 anchor() const { return anchor_; }
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    void setRotation(float degrees);
    float rotation() const { return rotation_; }
    void setContentSize(Size s);
    Size contentSize() const { return contentSize_; }

    // T(position) R(-rotation) S(scaleX, scaleY) T(-anchor * contentSize).
    const Affine& nodeToParent() const;
    Affine nodeToWorld() const;
    Affine worldToNode() const { return nodeToWorld().inverse(); }
    // World (window, GL space) point to this node's own space, and back.
    Vec2 toNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
    Vec2 toWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }
    // Axis-aligned box of (0, 0, w, h) under nodeToParent, in the parent's space.
    Rect boundingBox() const;

    // --- look ------------------------------------------------------------------------------
    void setVisible(bool v) {
        visible_ = v;
        markDrawingChanged();
    }
    bool visible() const { return visible_; }
    void setOpacity(uint8_t o) {
        opacity_ = o;
        markDrawingChanged();
    }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color3B c) {
        color_ = c;
        markDrawingChanged();
    }
    Color3B color() const { return color_; }
    // Mirrors only the drawn picture; box, anchor and children are unchanged.
    void setFlippedX(bool f) {
        flippedX_ = f;
        markDrawingChanged();
    }
    bool flippedX() const { return flippedX_; }

    // --- identity ----------------------------------------------------------------------------
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }

    // --- tree ------------------------------------------------------------------------------
    // Retains the child. Draw order among siblings: by z, then by the order they were added.
    void addChild(Node* child, int localZ = 0);
    void addChild(Node* child, int localZ, int tag);
    // With cleanup the child's actions and timers (and its subtree's) are stopped.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void setLocalZ(int z);
    int localZ() const { return localZ_; }
    Node* parent() const { return parent_; }
    // Children in draw order (z, then order of arrival); sorted lazily after a change.
    const std::vector<Node*>& children() const;

    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Called when the node (with its parent chain) joins or leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    // Stops this subtree's actions and timers (done on removal with cleanup).
    void cleanup();

    // --- actions and timers -------------------------------------------------------------------
    // Runs an action on this node (retains it). Returns the action.
    Action* run(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t runningActionCount() const;
    // A repeating timer keyed by (this node, key): first call once `interval` seconds have
    // accumulated, then every `interval`. Scheduling an existing key replaces it.
    void schedule(const std::string& key, float interval, std::function<void(float)> callback);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // --- drawing -----------------------------------------------------------------------------
    // Appends this subtree's draw items in draw order. Hidden nodes hide their subtree.
    void visit(DrawList& out, const Affine& parentWorld) const;

    // Keeps the drawing of the children at local z `z` between frames, for a node that
    // collects many children there (a board's brush stamps). Their items reach the draw list
    // as one reference to the kept list (DrawList::Retained): an unchanged set is not visited
    // again, children added at that z since the last frame are visited and appended, and any
    // change to a member or its subtree (transform, look, picture, children), a member's
    // removal, or a move of this node makes the next visit rebuild the kept list. What is
    // drawn is always what visiting every child would draw.
    void retainDrawnChildren(int z);
    // The kept list, or null when the node keeps none (for tests and tools).
    const RetainedItems* retainedDrawing() const;

protected:
    Node();
    // Appends this node's own picture(s); `world` is this node's node-to-world transform.
    virtual void draw(DrawList& out, const Affine& world) const;
    // Tells every ancestor that keeps the drawing of this node's branch that it changed.
    // Setters call it; a subclass calls it when what its draw() appends changes otherwise.
    void markDrawingChanged() {
        if (parent_) notifyAncestorsOfChange();
    }

private:
    friend class ActionManager;
    friend class Scheduler;
    friend class TouchDispatcher;
    struct RetainedChildren;
    void markTransformDirty();
    void notifyAncestorsOfChange();
    void visitRetained(DrawList& out, const Affine& world, std::size_t first,
                       std::size_t last) const;
    void sortChildren() const;
    // Drops this node's actions, timers and touch listeners from the director's registries.
    void forgetRegistrations();
    void enterOrExitChildren(bool enter);

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int localZ_ = 0;
    int tag_ = -1;
    uint32_t arrival_ = 0;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    bool flippedX_ = false;
    bool running_ = false;
    bool hasListener_ = false;  // a touch listener is registered with this node
    uint32_t actionCount_ = 0;  // actions in the action manager for this node
    uint32_t timerCount_ = 0;   // timers in the scheduler for this node
    mutable bool transformDirty_ = true;
    mutable bool childrenDirty_ = false;
    mutable bool inKeptDrawing_ = false;  // its items are in the parent's kept list
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable Affine toParent_;
    std::string name_;
    std::unique_ptr<RetainedChildren> retained_;  // see retainDrawnChildren
};

}  // namespace eng
