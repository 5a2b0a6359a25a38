#pragma once
// Actions: timed changes run on a node by the action manager.
//
// Timing contract: an action run at any point of frame N takes its first step, with elapsed
// 0, in the next action update; each later update adds that frame's dt. An interval action
// reads its start value at its first step and ends exactly on its target. Actions of a node
// that is not on stage wait until it enters the running scene.
#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Binds the action to its node; called once, just before its first step.
    virtual void start(Node* target);
    // Advances by dt seconds (0 on the first step).
    virtual void step(float dt) = 0;
    virtual bool done() const = 0;
    // Called when the action is removed from its node before it is done.
    virtual void stop() {}
    // Seconds past the end that the last step carried (what a sequence hands on).
    virtual float leftover() const { return 0; }
    // Returns to the state before start(), so that the action can run again (repeat-forever).
    virtual void reset() {}
    Node* target() const { return target_; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained: the node owns its actions
};

// An action that lasts `duration` seconds and maps the elapsed fraction t in [0, 1] to an
// effect through update(t).
class IntervalAction : public Action {
public:
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }
    void start(Node* target) override;
    void step(float dt) override;
    bool done() const override;
    float leftover() const override;
    void reset() override;

protected:
    explicit IntervalAction(float duration);
    // t runs from 0 at the first step to exactly 1 at the last.
    virtual void update(float t) = 0;

private:
    float duration_;
    double elapsed_ = 0;  // double, so that n steps of 1/n second add up to a whole second
    bool firstStep_ = true;
};

// An action that does its work at its first step and is done.
class InstantAction : public Action {
public:
    void step(float dt) override;
    bool done() const override { return fired_; }
    void reset() override { fired_ = false; }
    float leftover() const override { return leftover_; }

protected:
    virtual void fire() = 0;

private:
    bool fired_ = false;
    float leftover_ = 0;
};

}  // namespace eng
