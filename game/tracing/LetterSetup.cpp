// Laying out letter Tool_Index on the board.
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr float kCheckInterval = 0.58f;
constexpr const char* kCheckpointPicture = "Face5.png";
constexpr const char* kCarefulTracingKey = "CarefulTracing";

}  // namespace

void Learn_Part2_Trace::CallNextLevel() {
    // A fill queued for the letter on the board must not run for the one laid out now.
    cancelPendingFill();
    restartStrokeDemo();

    // 1. The completion check restarts its interval.
    unschedule(kCheckTimer);
    schedule(kCheckTimer, kCheckInterval, [this](float) { CallEnded(); });

    // 2. The stand shows page NEXT.
    ShowTextStand();

    // 3. Wipe the stamps, newest first. Each stamp is held once, so releasing the whole vector
    // afterwards is the same as erasing them one by one, and returns its storage.
    for (int i = stampCount - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) < stampSprites.size())
            stampSprites.at(static_cast<std::size_t>(i))->removeFromParent();
    }
    stampSprites.clear();
    stampCount = 0;

    // 4. Earlier pulses and shrinks stop before the checkpoints are laid out again, so that
    // no second pulse joins the new one and no late hide catches a checkpoint of this letter.
    // A start wiggle cut short leaves no tilt behind.
    stopStartWiggle();
    for (eng::Sprite* c : checkpointSprites) {
        c->stopAllActions();
        c->setVisible(true);
    }

    // 5. The board's dark grey.
    traceBoard->setColor(kBoardGrey);

    // 6. Park every checkpoint.
    for (int k = 1; k <= kCheckpointCount; ++k)
        checkpoint(k)->setPosition(GetPositionMinLetter(5000, tracing::parkY(k)));

    // 7. The dotted guide shows again.
    letterDots->setVisible(true);

    // The tracing mode the parent chose applies from this letter on.
    carefulTrace.layOut(Tool_Index, tracing::CarefulTrace::toleranceFor(
                                        eng::director().settings().getInt(kCarefulTracingKey, 0)));

    // 8. The letter itself.
    const tracing::LetterSlot* slot = tracing::letterSlot(Tool_Index);
    if (!slot) return;

    letterDots->setTexture(letters::dottedPicture(Tool_Index));
    letterTrace->setTexture(letters::tracePicture(Tool_Index));
    letterShadow->setTexture(letters::shadowPicture(Tool_Index));

    const int placedCount = slot->placedCount;
    for (int k = 1; k <= placedCount; ++k) checkpoint(k)->setPosition(slot->points[k - 1]);
    for (int hidden : slot->hidden)
        if (hidden > 0) checkpoint(hidden)->setVisible(false);

    for (int k = 1; k <= placedCount; ++k) checkpoint(k)->setScale(2.5f);
    // The first checkpoint is drawn small and pulses.
    checkpoint(1)->setScale(0.9f);
    checkpoint(1)->run(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, 0.75f), eng::ScaleTo::create(0.3f, 0.9f)})));

    for (int k = 1; k <= placedCount; ++k) checkpoint(k)->setTexture(kCheckpointPicture);

    // Opacity carries the state: 1 is due, 2..resetLimit wait. Checkpoints beyond the reset
    // limit keep the opacity they had.
    checkpoint(1)->setOpacity(kDue);
    for (int k = 2; k <= slot->resetLimit && k <= kCheckpointCount; ++k)
        checkpoint(k)->setOpacity(kWaiting);
}
