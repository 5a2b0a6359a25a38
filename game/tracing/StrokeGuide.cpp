// The tracing scene's side of the "watch me" demonstration: when it plays and when it stops.
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/app/StoredSettings.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/SymbolData.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr const char* kDemoTimer = "StrokeDemo";
// Above the checkpoints (10000), so the finger is seen over the dot it passes.
constexpr int kDemoZ = 10001;
// Seconds without a touch on the board before the demonstration plays again.
constexpr float kRestBeforeDemo = 5.0f;

}  // namespace

void Learn_Part2_Trace::restartStrokeDemo() {
    strokeDemo.attach(traceBoard, kDemoZ);
    strokeDemo.setLeftHanded(stored::get(stored::kLeftHanded));
    strokeDemo.stop();
    demoIdleSeconds = 0;
    demoQueued = true;
    cueDemo = false;
    cueRoute = {};
    strokeDroppedInTouch = false;
    // A lift can be lost while the touch gate is closed (a tile that lays out a letter).
    fingerOnBoard = false;
    if (!isScheduled(kDemoTimer)) schedule(kDemoTimer, 0, [this](float dt) { tickStrokeDemo(dt); });
}

void Learn_Part2_Trace::noteBoardTouch(eng::Vec2 boardPoint) {
    const eng::Size board = traceBoard->contentSize();
    if (boardPoint.x < 0 || boardPoint.y < 0 || boardPoint.x > board.width ||
        boardPoint.y > board.height)
        return;
    fingerOnBoard = true;
    if (cueDemo) return;  // a cue's demonstration plays on through this touch
    strokeDemo.stop();
    demoIdleSeconds = 0;
    demoQueued = false;
}

void Learn_Part2_Trace::noteBoardLift() {
    if (!fingerOnBoard) return;
    fingerOnBoard = false;
    demoIdleSeconds = 0;
}

int Learn_Part2_Trace::dueCheckpoint() const {
    return checkpointChain.due(symbol());
}

void Learn_Part2_Trace::tickStrokeDemo(float dt) {
    const tracing::LetterSlot* slot = tracing::symbolSlot(symbol());
    const int due = dueCheckpoint();
    // Nothing to show once the chain is complete (or J's unplaced ninth is due) or the card
    // is open.
    if (!slot || alertShown != 0 || due == 0 || due > slot->placedCount) {
        strokeDemo.stop();
        demoQueued = false;
        demoIdleSeconds = 0;
        return;
    }
    if (strokeDemo.playing()) {
        if (strokeDemo.step(dt)) {
            demoIdleSeconds = 0;
            cueDemo = false;
        }
        return;
    }
    if (fingerOnBoard && !cueDemo) return;
    demoIdleSeconds += dt;
    if (!demoQueued && demoIdleSeconds < kRestBeforeDemo) return;
    demoQueued = false;
    demoIdleSeconds = 0;
    strokeDemo.start(cueRoute.empty() ? tracing::demoRoute(*slot, due) : std::move(cueRoute));
    cueRoute = {};
}
