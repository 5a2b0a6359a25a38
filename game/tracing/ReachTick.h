#pragma once
// The tick a child hears for a reached checkpoint, played from the checkpoint chain's reports
// (it is one of the chain's listeners). It owns whether a tick is owed and the one call queued
// to play it.
//
// A tick is owed by a reach that leaves the chain holding more reached checkpoints than before
// (not by one that only took back an out-of-turn reach of the next checkpoint), and by a layout
// that finds checkpoints of the new letter still reached from the letter before (beyond its
// reset limit). A new layout forgets what was owed for the letter before.
//
// When: in the frame of the reach. The report queues one call on the host node (the scene's
// layer) as the frame's touches arrive; it runs after the frame's other actions, the moment
// the tick always sounded. So a frame that reaches two checkpoints ticks once, a later touch of
// the same frame that lays out another letter leaves only that letter's own cause for a tick,
// a sound stopped by a later touch of the frame does not cut the tick, and a card opened by the
// frame's actions keeps it silent (the host's `play` asks).
#include <functional>

#include "engine/scene/Node.h"
#include "game/tracing/CheckpointChain.h"

namespace tracing {

class ReachTick : public ChainListener {
public:
    static constexpr const char* kSound = "Tick.mp3";

    // `host` runs the queued call (it must outlive this part's use, as the scene outlives its
    // members' actions); `play` plays the tick when the scene lets it.
    void attach(eng::Node* host, std::function<void()> play);
    // A letter is about to be laid out: nothing is owed any more.
    void startOver() { owed_ = false; }

    void reached(int n, int k, bool tookBackNext) override;
    void laidOut(int n, int carried) override;

private:
    void owe();

    eng::Node* host_ = nullptr;
    std::function<void()> play_;
    bool owed_ = false;
    // The call that plays it is queued and has not run yet.
    bool queued_ = false;
};

}  // namespace tracing
