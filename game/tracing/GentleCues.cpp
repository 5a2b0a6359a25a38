// The scene's side of the cues for a child who went astray: a missed start and a careful
// stroke that left the letter both play the demonstration at once (not after the usual rest),
// and the finger's paint is pale while a careful stroke is off the letter.
#include "game/app/GameState.h"
#include "game/tracing/SymbolData.h"
#include "game/tracing/TracingScene.h"
#include "game/tracing/WayCues.h"

void Learn_Part2_Trace::showWayNow(tracing::DemoRoute route) {
    strokeDemo.stop();
    cueDemo = true;
    cueRoute = std::move(route);
    demoQueued = true;
    demoIdleSeconds = 0;
}

void Learn_Part2_Trace::noteCarefulStep(bool wasOnLetter) {
    if (!carefulTrace.active() || !wasOnLetter || carefulTrace.onLetter()) return;
    // The stroke was dropped: the checkpoint to go on from pulses (the first one always does).
    strokeDroppedInTouch = true;
    const int due = dueCheckpoint();
    if (due > 1) checkpointChain.pulse(due);
}

void Learn_Part2_Trace::noteCarefulLift() {
    if (!strokeDroppedInTouch) return;
    strokeDroppedInTouch = false;
    const tracing::LetterSlot* slot = tracing::symbolSlot(symbol());
    if (slot && alertShown == 0) showWayNow(tracing::wayOnFrom(*slot, dueCheckpoint()));
}

bool Learn_Part2_Trace::paintsPale() const {
    return carefulTrace.active() && !carefulTrace.onLetter();
}
