// The completion check with its stroke hint, and the fill that closes a traced letter.
#include <vector>

#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Palette.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr const char* kBurst = "explosion_01.plist";
constexpr const char* kSparkle = "shine_sound_1.mp3";

struct BurstPoint {
    float x, y;
};

}  // namespace

void Learn_Part2_Trace::CallEnded() {
    if (alertShown != 0) return;
    const tracing::LetterSlot* slot = tracing::letterSlot(Tool_Index);
    if (!slot) return;

    if (letterComplete(Tool_Index)) {
        cancelPendingFill();
        pendingFill = run(eng::Sequence::create(
            {eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { FillColortoAll(); })}));
        pendingFill->retain();
    }

    // The hint, whether or not the letter is complete.
    if (int pulse = strokeHint(Tool_Index)) {
        checkpoint(pulse)->run(eng::Sequence::create(
            {eng::ScaleTo::create(0.3f, 2.25f), eng::ScaleTo::create(0.3f, 2.5f)}));
    }
}

// Every checkpoint of the chain reached. A chain that ends on a checkpoint never placed (J's
// ninth) is complete once the placed ones are reached and that last one has become due.
bool Learn_Part2_Trace::letterComplete(int letter) const {
    const tracing::LetterSlot* slot = tracing::letterSlot(letter);
    const letters::Letter* entry = letters::letter(letter);
    if (!slot || !entry) return false;
    if (entry->chainEndsUnplaced) {
        for (int k = 1; k < slot->chainLength; ++k)
            if (checkpoint(k)->opacity() != kReached) return false;
        return checkpoint(slot->chainLength)->opacity() == kDue;
    }
    for (int k = 1; k <= slot->chainLength; ++k)
        if (checkpoint(k)->opacity() != kReached) return false;
    return true;
}

// The checkpoint whose pulse hints at the next stroke, or 0 for none.
int Learn_Part2_Trace::strokeHint(int letter) const {
    const tracing::LetterSlot* slot = tracing::letterSlot(letter);
    if (!slot) return 0;
    const tracing::StrokeHint& hint = slot->hint;
    switch (hint.kind) {
        case tracing::HintKind::None:
            return 0;
        case tracing::HintKind::Visibility: {
            // A checkpoint counts as gone once its shrink has ended and hidden it.
            for (int k = 1; k <= hint.scanLast; ++k) {
                if (!checkpoint(k)->visible()) continue;
                for (const tracing::HintRange& r : hint.ranges)
                    if (r.first > 0 && k >= r.first && k <= r.last) return r.pulse;
                return 0;
            }
            return hint.nonePulse;
        }
        case tracing::HintKind::Opacity: {
            // Reached counts from the event that reached it, while it still shrinks.
            for (int k = 1; k <= slot->chainLength; ++k) {
                if (checkpoint(k)->opacity() == kReached) continue;
                return k >= hint.strokeStart ? hint.strokeStart : 0;
            }
            return hint.strokeStart;
        }
    }
    return 0;
}

void Learn_Part2_Trace::cancelPendingFill() {
    if (!pendingFill) return;
    stopAction(pendingFill);  // nothing happens when it has already run
    pendingFill->release();
    pendingFill = nullptr;
}

void Learn_Part2_Trace::FillColortoAll() {
    // The queued call has run: this fill is no longer pending.
    if (pendingFill) {
        pendingFill->release();
        pendingFill = nullptr;
    }

    unschedule(kCheckTimer);
    letterDots->setVisible(false);
    brushSprite->setPosition(kBrushPark);
    if (const tracing::PaletteColour* colour = tracing::paletteColour(selectedColour))
        traceBoard->setColor(colour->colour);
    traceBoard->setOpacity(255);
    TouchEnable(false);

    run(eng::Sequence::create({
        eng::CallFunc::create([this] { CallSound("cheer_star.mp3"); }),
        eng::DelayTime::create(0.6f),
        eng::DelayTime::create(0.3f),
        eng::CallFunc::create([this] { AlertScreen(); }),
    }));
    playCelebration();
    recordTracedLetter();
}

// Three groups of bursts between the fill and the card, 0.1, 0.35 and 0.6 s after the fill.
void Learn_Part2_Trace::playCelebration() {
    struct Group {
        float delay;
        BurstPoint points[2];
        int count;
        bool sparkle;
    };
    const Group groups[] = {
        {0.1f, {{205, 430}, {210, 185}}, 2, true},
        {0.35f, {{425, 325}, {685, 455}}, 2, false},
        {0.6f, {{640, 200}, {0, 0}}, 1, false},
    };
    for (const Group& g : groups) {
        std::vector<eng::Action*> steps;
        for (int i = 0; i < g.count; ++i) {
            const eng::Vec2 at = GetPositionMinLetter(g.points[i].x, g.points[i].y);
            steps.push_back(
                eng::CallFunc::create([this, at] { CallPartical(at.x, at.y, kBurst); }));
        }
        if (g.sparkle) steps.push_back(eng::CallFunc::create([this] { CallSound(kSparkle); }));
        run(eng::Sequence::create(
            {eng::DelayTime::create(g.delay), eng::Spawn::create(std::move(steps))}));
    }
}
