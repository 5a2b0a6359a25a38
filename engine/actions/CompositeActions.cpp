// Sequence, spawn and repeat-forever: actions made of actions.
#include <algorithm>

#include "engine/actions/Actions.h"

namespace eng {

namespace {

// Null entries go before anything is retained, so the loops over a composite's children need no
// null check. The composite holds one reference per entry, an action listed twice being retained
// twice, and releaseAll gives them back in the destructor.
std::vector<Action*> retainAll(std::vector<Action*> actions) {
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    for (Action* a : actions) a->retain();
    return actions;
}

void releaseAll(std::vector<Action*>& actions) {
    for (Action* a : actions) a->release();
    actions.clear();
}

}  // namespace

// --- Sequence --------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<Action*> steps) {
    auto* s = new Sequence(std::move(steps));
    s->autorelease();
    return s;
}

Sequence::Sequence(std::vector<Action*> steps) : steps_(retainAll(std::move(steps))) {}

Sequence::~Sequence() {
    releaseAll(steps_);
}

// Only rewinds the bookkeeping. step() starts each child when its turn comes, so that child sees
// the target as the earlier ones left it.
void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    started_ = false;
    stopped_ = false;
    leftover_ = 0;
}

// Runs as many steps as dt covers. With steps of 0.2 s and 0.3 s and dt = 0.25, the first ends
// with 0.05 over, and the second starts and advances by 0.05 in the same call.
void Sequence::step(float dt) {
    float remaining = dt;
    while (current_ < steps_.size()) {
        Action* a = steps_[current_];
        if (!started_) {
            a->reset();
            a->start(target_);
            started_ = true;
        }
        a->step(remaining);
        // A callback run by a->step() may stop this sequence; stopped_ then keeps the loop from
        // starting the next step.
        if (stopped_ || !a->done()) return;
        // This step ended: the next one starts now with the time left over.
        remaining = a->leftover();
        ++current_;
        started_ = false;
    }
    // Reached only when no step is left. An empty sequence hands back the whole dt.
    leftover_ = remaining;
}

bool Sequence::done() const {
    // Without the target check, an empty sequence would count as done before it was started.
    return target_ && current_ >= steps_.size();
}

void Sequence::stop() {
    // A step whose turn has come but which was not started gets no stop().
    if (current_ < steps_.size() && started_) steps_[current_]->stop();
    stopped_ = true;
}

void Sequence::reset() {
    current_ = 0;
    started_ = false;
    stopped_ = false;
    leftover_ = 0;
    for (Action* a : steps_) a->reset();
}

// --- Spawn -----------------------------------------------------------------------------------

Spawn* Spawn::create(std::vector<Action*> actions) {
    auto* s = new Spawn(std::move(actions));
    s->autorelease();
    return s;
}

Spawn::Spawn(std::vector<Action*> actions) : actions_(retainAll(std::move(actions))) {}

Spawn::~Spawn() {
    releaseAll(actions_);
}

void Spawn::start(Node* target) {
    Action::start(target);
    for (Action* a : actions_) {
        a->reset();
        a->start(target);
    }
    leftover_ = 0;
    started_ = true;
    stopped_ = false;
}

void Spawn::step(float dt) {
    bool anyEnded = false;
    float least = 0;
    for (Action* a : actions_) {
        // Tested before each child, because stepping the previous one may have stopped this spawn.
        if (stopped_) return;
        if (a->done()) continue;
        a->step(dt);
        if (a->done()) {
            float l = a->leftover();
            // With dt = 0.5 and children that need 0.1 and 0.3 more, the leftovers are 0.4 and
            // 0.2, and 0.2 is kept.
            least = anyEnded ? std::min(least, l) : l;
            anyEnded = true;
        }
    }
    // The one that ended last (the longest) leaves the least time over.
    if (anyEnded)
        leftover_ = least;
    else if (actions_.empty())
        leftover_ = dt;
}

bool Spawn::done() const {
    // An empty spawn would otherwise pass the loop below and count as done before start().
    if (!started_) return false;
    for (Action* a : actions_)
        if (!a->done()) return false;
    return true;
}

void Spawn::stop() {
    for (Action* a : actions_)
        if (!a->done()) a->stop();
    stopped_ = true;
}

float Spawn::leftover() const {
    // leftover_ may already hold the value of a shorter child while a longer one still runs, so it
    // counts only once all are done.
    return done() ? leftover_ : 0;
}

void Spawn::reset() {
    for (Action* a : actions_) a->reset();
    leftover_ = 0;
    started_ = false;
    stopped_ = false;
}

// --- RepeatForever ---------------------------------------------------------------------------

RepeatForever* RepeatForever::create(Action* action) {
    auto* r = new RepeatForever(action);
    r->autorelease();
    return r;
}

RepeatForever::RepeatForever(Action* a) : inner_(a) {
    if (inner_) inner_->retain();
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (!inner_) return;
    inner_->reset();
    inner_->start(target);
    fresh_ = false;
}

void RepeatForever::step(float dt) {
    if (!inner_) return;
    fresh_ = false;
    inner_->step(dt);
    // Time left in the last round begun. With an inner action of 0.25 s and dt = 0.6, the rounds
    // leave 0.35 and then 0.1, and the third round is still running after its 0.1. Each pass must
    // leave strictly less than the one before, which keeps the loop finite.
    float carried = dt;
    while (inner_->done()) {
        float l = inner_->leftover();
        inner_->reset();
        inner_->start(target_);
        // A round that took no time (or ended on the frame's edge) waits for the next update,
        // so that an instant inner action runs once per update instead of looping here.
        if (!(l > 0 && l < carried)) {
            // The inner action is started but not yet stepped; stop() skips it in this state.
            fresh_ = true;
            return;
        }
        carried = l;
        inner_->step(l);
    }
}

void RepeatForever::stop() {
    if (inner_ && !fresh_) inner_->stop();
}

}  // namespace eng
