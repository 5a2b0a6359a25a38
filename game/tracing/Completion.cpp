// The completion check with its stroke hint, and the fill that closes a traced letter.
#include <vector>

#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Palette.h"
#include "game/tracing/SymbolData.h"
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
    const tracing::LetterSlot* slot = tracing::symbolSlot(symbol());
    if (!slot) return;

    if (letterComplete(symbol())) {
        cancelPendingFill();
        pendingFill.reset(run(eng::Sequence::create(
            {eng::DelayTime::create(0.3f), eng::CallFunc::create([this] { FillColortoAll(); })})));
    }

    // The hint, whether or not the letter is complete.
    if (int pulse = strokeHint(symbol())) checkpointChain.pulse(pulse);
}

bool Learn_Part2_Trace::letterComplete(int letter) const {
    return checkpointChain.complete(letter);
}

// The checkpoint whose pulse hints at the next stroke, or 0 for none.
int Learn_Part2_Trace::strokeHint(int letter) const {
    return checkpointChain.hint(letter);
}

void Learn_Part2_Trace::cancelPendingFill() {
    if (!pendingFill) return;
    stopAction(pendingFill.get());  // nothing happens when it has already run
    pendingFill.reset();
}

void Learn_Part2_Trace::FillColortoAll() {
    // The queued call has run: this fill is no longer pending.
    pendingFill.reset();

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
