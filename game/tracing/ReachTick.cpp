#include "game/tracing/ReachTick.h"

#include <utility>

#include "engine/actions/Actions.h"

namespace tracing {

void ReachTick::attach(eng::Node* host, std::function<void()> play) {
    host_ = host;
    play_ = std::move(play);
}

void ReachTick::reached(int, int, bool tookBackNext) {
    if (!tookBackNext) owe();
}

void ReachTick::laidOut(int, int carried) {
    owed_ = false;
    if (carried > 0) owe();
}

void ReachTick::owe() {
    owed_ = true;
    if (queued_ || !host_) return;
    queued_ = true;
    // Started by the next actions' update: the one of this frame when the reach came with the
    // frame's touches.
    host_->run(eng::Sequence::create({eng::CallFunc::create([this] {
        queued_ = false;
        if (!owed_) return;
        owed_ = false;
        if (play_) play_();
    })}));
}

}  // namespace tracing
