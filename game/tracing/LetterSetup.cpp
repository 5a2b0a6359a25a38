// Laying out letter Tool_Index on the board.
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/scene_base/PhysicalSize.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/SymbolData.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr float kCheckInterval = 0.58f;
// Above the letter's pictures and shadow (20), under the checkpoints (10000).
constexpr int kStartArrowZ = 9000;

}  // namespace

void Learn_Part2_Trace::CallNextLevel() {
    // A fill queued for the letter on the board must not run for the one laid out now.
    cancelPendingFill();
    restartStrokeDemo();
    // No tick is owed for the letter before; the chain's layout says what this one owes.
    reachTick.startOver();

    unschedule(kCheckTimer);
    schedule(kCheckTimer, kCheckInterval, [this](float) { CallEnded(); });

    ShowTextStand();

    brush.wipe();

    // Earlier pulses and shrinks stop before the checkpoints are laid out again, so that no
    // second pulse joins the new one and no late hide catches a checkpoint of this letter. A
    // start wiggle cut short leaves no tilt behind.
    stopStartWiggle();
    checkpointChain.stopAll();

    traceBoard->setColor(kBoardGrey);
    checkpointChain.park([this](float x, float y) { return GetPositionMinLetter(x, y); });
    letterDots->setVisible(true);

    // The tracing mode the parent chose applies from this letter on, its tolerance in
    // millimetres on this screen.
    carefulTrace.layOut(symbol(),
                        tracing::CarefulTrace::toleranceFor(stored::carefulTracing(),
                                                            scene_base::unitsIn(traceBoard, 1)));
    // Every letter waits for a press on its own start, however it came onto the board.
    tracingStarted = 0;
    startTarget.layOut(symbol(), tracing::StartTarget::sideFor(scene_base::unitsIn(
                                     traceBoard, tracing::StartTarget::kLeastMillimetres)));

    // The start arrow waits for the letter's own first stroke.
    startArrow.attach(traceBoard, kStartArrowZ);
    startArrow.show({}, {}, {});

    // The letter itself.
    if (!tracing::symbolSlot(symbol())) return;

    // The last letter's pictures are let go first, so that their GPU copies are freed before
    // this letter's pictures are decoded rather than after.
    for (eng::Sprite* picture : {letterDots, letterTrace, letterShadow})
        picture->setTexture(static_cast<eng::Texture*>(nullptr));
    letterDots->setTexture(letters::symbolPicture("Doted_", symbol()));
    letterTrace->setTexture(letters::symbolPicture("Trace_", symbol()));
    letterShadow->setTexture(letters::symbolPicture("Shadow_", symbol()));
    checkpointChain.layOut(symbol());
    startArrow.show(checkpoint(1)->position(), tracing::firstStrokeDirection(symbol()),
                    letterDots->position());
}
