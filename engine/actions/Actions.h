#pragma once
// The concrete actions. Each `create` returns an object held by the release pool.
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Math.h"

namespace eng {

class Texture;

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void start(Node* target) override;

protected:
    void update(float t) override;

private:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    float startX_ = 0, startY_ = 0, endX_, endY_;
};

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 position);
    void start(Node* target) override;

protected:
    void update(float t) override;

private:
    MoveTo(float d, Vec2 p) : IntervalAction(d), end_(p) {}
    Vec2 start_, end_;
};

// Moves to `position` along `jumps` arcs: y offset = height * 4 f (1 - f), f the fraction of
// the current jump.
class JumpTo : public IntervalAction {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void start(Node* target) override;

protected:
    void update(float t) override;

private:
    JumpTo(float d, Vec2 p, float h, int j) : IntervalAction(d), end_(p), height_(h), jumps_(j) {}
    Vec2 start_, end_;
    float height_;
    int jumps_;
};

// Turns by `degrees` (clockwise positive) from the rotation it found.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void start(Node* target) override;

protected:
    void update(float t) override;

private:
    RotateBy(float d, float deg) : IntervalAction(d), delta_(deg) {}
    float start_ = 0, delta_;
};

class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void start(Node* target) override;

protected:
    void update(float t) override;

private:
    FadeTo(float d, uint8_t o) : IntervalAction(d), end_(o) {}
    float start_ = 0;
    uint8_t end_;
};

class DelayTime : public IntervalAction {
public:
    static DelayTime* create(float duration);

protected:
    void update(float) override {}

private:
    explicit DelayTime(float d) : IntervalAction(d) {}
};

// Steps one after another; the time left over by a step passes to the next within the same
// update, so instant steps after an interval fire in the frame it ends.
class Sequence : public Action {
public:
    static Sequence* create(std::vector<Action*> steps);
    ~Sequence() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool done() const override;
    void stop() override;
    float leftover() const override { return leftover_; }
    void reset() override;

private:
    explicit Sequence(std::vector<Action*> steps);
    std::vector<Action*> steps_;  // retained
    std::size_t current_ = 0;
    bool started_ = false;  // the current step has been started
    bool stopped_ = false;  // removed from its node mid-step: take no further steps
    float leftover_ = 0;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public Action {
public:
    static Spawn* create(std::vector<Action*> actions);
    ~Spawn() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool done() const override;
    void stop() override;
    float leftover() const override;
    void reset() override;

private:
    explicit Spawn(std::vector<Action*> actions);
    std::vector<Action*> actions_;  // retained
    float leftover_ = 0;            // of the actions that ended in the last step, the smallest
    bool started_ = false;
    bool stopped_ = false;  // removed from its node mid-step: step no further members
};

// Restarts its action whenever it ends, carrying the leftover time into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    ~RepeatForever() override;
    void start(Node* target) override;
    void step(float dt) override;
    bool done() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(Action* a);
    Action* inner_;       // retained
    bool fresh_ = false;  // inner restarted but not yet stepped
};

// Calls a bound function (typically a scene member with fixed arguments).
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);

protected:
    void fire() override;

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Show : public InstantAction {
public:
    static Show* create();

protected:
    void fire() override;
};

class Hide : public InstantAction {
public:
    static Hide* create();

protected:
    void fire() override;
};

// Removes its node from its parent, with cleanup.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();

protected:
    void fire() override;
};

// Shows pictures by file name, `delay` seconds each; the last frame stays shown.
class Animate : public IntervalAction {
public:
    static Animate* create(const std::vector<std::string>& files, float delay);
    ~Animate() override;

protected:
    void update(float t) override;

private:
    Animate(std::vector<Texture*> frames, float delay);
    std::vector<Texture*> frames_;  // retained
    int shown_ = -1;
};

}  // namespace eng
