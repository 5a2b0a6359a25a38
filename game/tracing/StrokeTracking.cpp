// The three touch handlers: routing a touch that begins, tracing with the brush, parking it;
// and what the brush does at each point of its walk.
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Palette.h"
#include "game/tracing/TracingScene.h"
#include "game/tracing/WayCues.h"

namespace {

// The start wiggle: a quick shake either way, ending where it began.
constexpr float kWiggleDegrees = 14;
constexpr float kWiggleSeconds = 0.08f;

}  // namespace

void Learn_Part2_Trace::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty()) return;
    const eng::Touch& touch = touches.front();
    touchPoint = scene_base::touchToNodeSpace(this, touch);
    boardTouchPoint = scene_base::touchToNodeSpace(traceBoard, touch);
    // The first move of this touch walks the brush from here.
    brush.touchBegan(touch.id, boardTouchPoint);
    // A new touch ends a cue's demonstration, as it ends any other.
    cueDemo = false;
    strokeDroppedInTouch = false;
    noteBoardTouch(boardTouchPoint);
    carefulTrace.touchBegan(boardTouchPoint);
    if (alertShown == 1) {
        TouchOnAlert(eng::director().viewToGL(touch.location));
        return;
    }
    TouchOnSprite();
}

void Learn_Part2_Trace::onTouchesMoved(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty()) return;
    noteBoardTouch(scene_base::touchToNodeSpace(traceBoard, touches.front()));
    if (alertShown != 0) return;
    // Before a touch has begun on checkpoint 1 the finger moves nothing.
    if (tracingStarted != 1) return;

    const eng::Touch& touch = touches.front();
    const eng::Vec2 p = scene_base::touchToNodeSpace(traceBoard, touch);
    // A move that belongs to no touch seen beginning is followed from where it is.
    brush.moveTo(touch.id, p, [this](eng::Vec2 point) { brushStep(point); });
}

void Learn_Part2_Trace::onTouchesEnded(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty()) return;
    noteBoardLift();
    brush.lift();
    carefulTrace.touchEnded();
    noteCarefulLift();
}

bool Learn_Part2_Trace::startsTrace(eng::Vec2 boardPoint) const {
    const eng::Sprite* start = checkpoint(1);
    if (scene_base::hits(start, boardPoint)) return true;
    return startTarget.contains(start->position(), boardPoint);
}

void Learn_Part2_Trace::stopStartWiggle() {
    if (!startWiggle) return;
    checkpoint(1)->stopAction(startWiggle.get());  // nothing happens when it has already ended
    startWiggle.reset();
    checkpoint(1)->setRotation(0);
}

void Learn_Part2_Trace::wiggleStart() {
    eng::Sprite* start = checkpoint(1);
    stopStartWiggle();
    startWiggle.reset(start->run(eng::Sequence::create({
        eng::RotateBy::create(kWiggleSeconds, kWiggleDegrees),
        eng::RotateBy::create(2 * kWiggleSeconds, -2 * kWiggleDegrees),
        eng::RotateBy::create(2 * kWiggleSeconds, 2 * kWiggleDegrees),
        eng::RotateBy::create(kWiggleSeconds, -kWiggleDegrees),
    })));
}

void Learn_Part2_Trace::brushStep(eng::Vec2 boardPoint) {
    brush.placeAt(boardPoint);
    const bool wasOnLetter = carefulTrace.onLetter();
    carefulTrace.touchMoved(boardPoint);
    noteCarefulStep(wasOnLetter);
    reachCheckpoints();
    paintStamp(boardPoint);
}

// At most one checkpoint per brush step: the lowest-numbered due one that the brush touches.
// In careful mode a due checkpoint the finger did not come to along the letter is passed over.
// The chain tells the tick of the reach (ReachTick).
void Learn_Part2_Trace::reachCheckpoints() {
    const int k = checkpointChain.reach(symbol(), brush.box(),
                                        [this](int due) { return carefulTrace.mayReach(due); });
    if (k > 0) carefulTrace.reached(k);
}

// A stamp wherever the brush overlaps the paint area, tinted with the colour selected now.
void Learn_Part2_Trace::paintStamp(eng::Vec2 boardPoint) {
    if (!brush.overPaintArea()) return;
    const tracing::PaletteColour* colour = tracing::paletteColour(selectedColour);
    if (colour && paintsPale()) {
        const eng::Color3B pale = tracing::paleOf(colour->colour);
        brush.stamp(boardPoint, &pale);
        return;
    }
    brush.stamp(boardPoint, colour ? &colour->colour : nullptr);
}
