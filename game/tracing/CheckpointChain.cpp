#include "game/tracing/CheckpointChain.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "game/letters/LetterCatalogue.h"
#include "game/tracing/SymbolData.h"

namespace tracing {
namespace {

constexpr float kShrinkSeconds = 0.45f;

// The chain's length, kept within the sprites there are.
int chainOf(const LetterSlot& slot) {
    return std::min(slot.chainLength, kCheckpointCount);
}

}  // namespace

void CheckpointChain::stopAll() {
    for (int k = 1; k <= kCheckpointCount; ++k) {
        at(k)->stopAllActions();
        at(k)->setVisible(true);
    }
}

void CheckpointChain::park(const std::function<eng::Vec2(float, float)>& place) {
    for (int k = 1; k <= kCheckpointCount; ++k) at(k)->setPosition(place(5000, parkY(k)));
}

void CheckpointChain::layOut(int n) {
    const LetterSlot* slot = symbolSlot(n);
    if (!slot) return;

    const int placedCount = std::min(slot->placedCount, kCheckpointCount);
    for (int k = 1; k <= placedCount; ++k) at(k)->setPosition(slot->points[k - 1]);
    for (int hidden : slot->hidden)
        if (hidden > 0) at(hidden)->setVisible(false);

    for (int k = 1; k <= placedCount; ++k) at(k)->setScale(kPlacedScale);
    // The first checkpoint is drawn small and pulses.
    at(1)->setScale(0.9f);
    at(1)->run(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, 0.75f), eng::ScaleTo::create(0.3f, 0.9f)})));

    for (int k = 1; k <= placedCount; ++k) at(k)->setTexture(kPicture);

    // Checkpoints beyond the reset limit keep the opacity they had.
    at(1)->setOpacity(kDue);
    for (int k = 2; k <= slot->resetLimit && k <= kCheckpointCount; ++k)
        at(k)->setOpacity(kWaiting);

    if (listeners_.empty()) return;
    const int carried = reachedCount(n);
    for (ChainListener* listener : listeners_) listener->laidOut(n, carried);
}

// At most one checkpoint per call. Visibility plays no part, so a hidden due checkpoint can be
// reached.
int CheckpointChain::reach(int n, const eng::Rect& brush,
                           const std::function<bool(int)>& mayReach) {
    const LetterSlot* slot = symbolSlot(n);
    if (!slot) return 0;
    const int chain = chainOf(*slot);
    for (int k = 1; k <= chain; ++k) {
        eng::Sprite* c = at(k);
        if (c->opacity() != kDue || !c->boundingBox().intersects(brush)) continue;
        if (mayReach && !mayReach(k)) continue;
        if (slot->stopActionsOnReach) c->stopAllActions();
        c->setOpacity(kReached);
        const bool tookBackNext = k < chain && makeDue(k + 1);
        c->run(eng::Sequence::create(
            {eng::ScaleTo::create(kShrinkSeconds, 0.0f), eng::Hide::create()}));
        for (const Reveal& r : slot->reveals)
            if (r.reached == k && r.shown >= 1 && r.shown <= kCheckpointCount)
                at(r.shown)->setVisible(true);
        for (ChainListener* listener : listeners_) listener->reached(n, k, tookBackNext);
        return k;
    }
    return 0;
}

// A checkpoint beyond a letter's reset limit keeps the state the letter before left it in, so
// it may be due from the start and be reached out of turn; when its turn comes it is due again
// and must be reachable: a shrink that took it away is undone and it is shown at full size.
bool CheckpointChain::makeDue(int k) {
    eng::Sprite* c = at(k);
    const bool tookBack = c->opacity() == kReached;
    if (tookBack) {
        c->stopAllActions();
        c->setScale(kPlacedScale);
        c->setVisible(true);
    }
    c->setOpacity(kDue);
    return tookBack;
}

bool CheckpointChain::complete(int n) const {
    const LetterSlot* slot = symbolSlot(n);
    if (!slot) return false;
    const letters::Letter* entry = letters::letter(n);  // a capital; the other sets end placed
    const int chain = chainOf(*slot);
    if (entry && entry->chainEndsUnplaced) {
        for (int k = 1; k < chain; ++k)
            if (at(k)->opacity() != kReached) return false;
        return at(chain)->opacity() == kDue;
    }
    for (int k = 1; k <= chain; ++k)
        if (at(k)->opacity() != kReached) return false;
    return true;
}

int CheckpointChain::hint(int n) const {
    const LetterSlot* slot = symbolSlot(n);
    if (!slot) return 0;
    const StrokeHint& h = slot->hint;
    switch (h.kind) {
        case HintKind::None:
            return 0;
        case HintKind::Visibility: {
            // A checkpoint counts as gone once its shrink has ended and hidden it.
            for (int k = 1; k <= h.scanLast && k <= kCheckpointCount; ++k) {
                if (!at(k)->visible()) continue;
                for (const HintRange& r : h.ranges)
                    if (r.first > 0 && k >= r.first && k <= r.last) return r.pulse;
                return 0;
            }
            return h.nonePulse;
        }
        case HintKind::Opacity: {
            // Reached counts from the event that reached it, while it still shrinks.
            for (int k = 1; k <= chainOf(*slot); ++k) {
                if (at(k)->opacity() == kReached) continue;
                return k >= h.strokeStart ? h.strokeStart : 0;
            }
            return h.strokeStart;
        }
    }
    return 0;
}

void CheckpointChain::pulse(int k) {
    if (k < 1 || k > kCheckpointCount) return;
    at(k)->run(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, 2.25f), eng::ScaleTo::create(0.3f, 2.5f)}));
}

int CheckpointChain::due(int n) const {
    const LetterSlot* slot = symbolSlot(n);
    if (!slot) return 0;
    for (int k = 1; k <= chainOf(*slot); ++k)
        if (at(k)->opacity() == kDue) return k;
    return 0;
}

int CheckpointChain::reachedCount(int n) const {
    const LetterSlot* slot = symbolSlot(n);
    if (!slot) return 0;
    int reached = 0;
    for (int k = 1; k <= chainOf(*slot); ++k)
        if (at(k)->opacity() == kReached) ++reached;
    return reached;
}

}  // namespace tracing
