// The completion check with its stroke hint, the fill that closes a traced letter, the
// completion card it opens and the write board the card's pencil lays over the scene.
#include <utility>
#include <vector>

#include "engine/actions/Actions.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/scene_base/SceneManager.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Palette.h"
#include "game/tracing/SymbolData.h"
#include "game/tracing/TracingScene.h"
#include "game/writing/SymbolModel.h"

namespace {

constexpr const char* kBurst = "explosion_01.plist";
constexpr const char* kSparkle = "shine_sound_1.mp3";
constexpr int kWriteBoardZ = 6000;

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
    brush.park();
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

void Learn_Part2_Trace::AlertScreen() {
    alertShown = 1;
    tracing::CompletionCard::Traced traced;
    traced.n = Tool_Index;
    traced.set = tracingSet;
    traced.symbol = symbol();
    traced.colour = tracing::paletteColour(selectedColour);
    traced.writeStep = stored::writeStep();
    // The next scene opens on the page this symbol starts.
    if (int page = completionCard.open(traced)) NEXT = page;
}

void Learn_Part2_Trace::openWriteBoard() {
    if (writeBoard || !completionCard.isOpen()) return;
    writing::WriteBoardSetup setup;
    setup.model = writing::symbolModel(symbol());
    if (setup.model.strokes.empty()) return;
    setup.boardPosition = traceBoard->position();
    setup.boardScale = traceBoard->scaleX();
    setup.boardColour = kBoardGrey;
    if (const tracing::PaletteColour* colour = tracing::paletteColour(selectedColour))
        setup.inkColour = colour->colour;
    setup.winSize = winSize;
    setup.axisScale = axisScale;
    setup.minScale = minScale;
    setup.strictOrder = stored::strictOrder();
    writeBoard = writing::WriteBoard::create(
        std::move(setup), [this](writing::WriteOutcome outcome) { closeWriteBoard(outcome); });
    if (!writeBoard) return;
    addChild(writeBoard, kWriteBoardZ);
}

void Learn_Part2_Trace::closeWriteBoard(writing::WriteOutcome outcome) {
    if (!writeBoard) return;
    if (outcome == writing::WriteOutcome::backToTracing) {
        SceneManager::OnLearn_Part2_Trace();
        return;
    }
    // Taken off after this frame's steps: the board is still running the call that ends it.
    writing::WriteBoard* board = writeBoard;
    run(eng::Sequence::create({eng::DelayTime::create(0), eng::CallFunc::create([this, board] {
                                   board->removeFromParent();
                                   if (writeBoard == board) writeBoard = nullptr;
                               })}));
    if (outcome == writing::WriteOutcome::written) {
        markTracedTiles(NEXT);
        // The card again, with its stars.
        completionCard.pop();
        using Card = tracing::CompletionCard;
        const eng::Vec2 starA = GetPositionMinLetter(Card::kStarA.x, Card::kStarA.y);
        const eng::Vec2 starB = GetPositionMinLetter(Card::kStarB.x, Card::kStarB.y);
        CallPartical(starA.x, starA.y, Card::kStars);
        CallPartical(starB.x, starB.y, Card::kStars);
    }
}
