#pragma once
// The checkpoints of the letter on the board: the 18 checkpoint sprites, numbered 1 to 18,
// and the rules that lay a letter's row out on them, reach them one after another, tell when
// the letter is complete and pick the checkpoint whose pulse hints at the next stroke. A
// checkpoint's state is its opacity: waiting, due (the one to touch next) or reached. The
// chain tells its listeners of each reach and each layout as it makes them (the scene's tick
// is one listener), so no one reads the reached checkpoints back from the opacities.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Sprite.h"
#include "game/tracing/LetterData.h"

namespace tracing {

// Hears what the chain does to its reached checkpoints, at the moment it does it.
class ChainListener {
public:
    // reach() has reached checkpoint k of letter n. `tookBackNext`: the next checkpoint had
    // been reached out of turn and is due again, so the chain holds no more reached
    // checkpoints than before this reach.
    virtual void reached(int n, int k, bool tookBackNext) = 0;
    // layOut() has laid letter n out; `carried` checkpoints of its chain (beyond its reset
    // limit, which keep their state) are still reached from the letter before.
    virtual void laidOut(int n, int carried) = 0;

protected:
    ~ChainListener() = default;
};

class CheckpointChain {
public:
    static constexpr uint8_t kWaiting = 150;
    static constexpr uint8_t kDue = 255;
    static constexpr uint8_t kReached = 254;
    static constexpr const char* kPicture = "Face5.png";
    // The scale of a placed checkpoint (the first one pulses smaller).
    static constexpr float kPlacedScale = 2.5f;

    // Over the array `sprites` (checkpoint 1 first), which the caller fills and keeps.
    explicit CheckpointChain(eng::Sprite* const (&sprites)[kCheckpointCount]) : sprites_(sprites) {}

    eng::Sprite* at(int k) const { return sprites_[k - 1]; }

    // `listener` (kept by the caller, outliving the chain's use) hears every reach and layout
    // from now on, after those added before it.
    void addListener(ChainListener* listener) { listeners_.push_back(listener); }

    // Stops every checkpoint's pulse and shrink and shows it again.
    void stopAll();
    // Moves every checkpoint to its park place, design point (5000, parkY(k)) under `place`.
    void park(const std::function<eng::Vec2(float, float)>& place);
    // Lays letter n's row out: its checkpoints on the letter (hidden ones hidden), drawn in the
    // checkpoint picture, checkpoint 1 due, small and pulsing, 2 to the reset limit waiting;
    // then the listeners hear of it. Nothing happens for a letter outside 1..26.
    void layOut(int n);

    // Reaches the lowest-numbered due checkpoint of letter n's chain whose box meets `brush`
    // and that `mayReach` allows: it shrinks away, the next one becomes due and any checkpoint
    // it reveals shows; then the listeners hear of the reach. Returns that checkpoint, or 0
    // when none is reached.
    int reach(int n, const eng::Rect& brush, const std::function<bool(int)>& mayReach);

    // Every checkpoint of letter n's chain reached (for a chain that ends unplaced: every one
    // before the last, which is due).
    bool complete(int n) const;
    // The checkpoint whose pulse hints at letter n's next stroke, or 0 for none.
    int hint(int n) const;
    // Runs the hint's pulse on checkpoint k.
    void pulse(int k);
    // The lowest checkpoint of letter n's chain that is due, or 0.
    int due(int n) const;
    // How many checkpoints of letter n's chain are reached.
    int reachedCount(int n) const;

private:
    // Checkpoint k becomes the one to reach next; one reached out of turn comes back for it
    // (true: k had been reached).
    bool makeDue(int k);

    eng::Sprite* const* sprites_;
    std::vector<ChainListener*> listeners_;
};

}  // namespace tracing
