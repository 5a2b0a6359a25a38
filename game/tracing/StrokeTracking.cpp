// The three touch handlers: routing a touch that begins, tracing with the brush, parking it.
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/tracing/TracingScene.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/Palette.h"

namespace {

constexpr const char* kStampPicture = "Nail_brush_partDummy_22.png";
constexpr float kShrinkSeconds = 0.45f;

}  // namespace

void Learn_Part2_Trace::onTouchesBegan(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty()) return;
    const eng::Touch& touch = touches.front();
    touchPoint = scene_base::touchToNodeSpace(this, touch);
    boardTouchPoint = scene_base::touchToNodeSpace(traceBoard, touch);
    carefulTrace.touchBegan(boardTouchPoint);
    if (alertShown == 1) {
        TouchOnAlert(eng::director().viewToGL(touch.location));
        return;
    }
    TouchOnSprite();
}

void Learn_Part2_Trace::onTouchesMoved(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty()) return;
    if (alertShown != 0) return;
    // Before a touch has begun on checkpoint 1 the finger moves nothing.
    if (tracingStarted != 1) return;

    const eng::Vec2 p = scene_base::touchToNodeSpace(traceBoard, touches.front());
    brushSprite->setPosition(p);
    carefulTrace.touchMoved(p);
    reachCheckpoints();
    paintStamp(p);
}

void Learn_Part2_Trace::onTouchesEnded(const eng::TouchList& touches, eng::TouchEvent*) {
    if (touches.empty()) return;
    brushSprite->setPosition(kBrushPark);
    carefulTrace.touchEnded();
}

// At most one checkpoint per event: the lowest-numbered due one that the brush touches.
// Visibility plays no part, so a hidden due checkpoint can be reached. In careful mode a due
// checkpoint the finger did not come to along the letter is passed over.
void Learn_Part2_Trace::reachCheckpoints() {
    const tracing::LetterSlot* slot = tracing::letterSlot(Tool_Index);
    if (!slot) return;
    const int chain = slot->chainLength;
    const eng::Rect brush = brushSprite->boundingBox();
    for (int k = 1; k <= chain; ++k) {
        eng::Sprite* c = checkpoint(k);
        if (c->opacity() != kDue || !c->boundingBox().intersects(brush)) continue;
        if (!carefulTrace.mayReach(k)) continue;
        if (slot->stopActionsOnReach) c->stopAllActions();
        c->setOpacity(kReached);
        carefulTrace.reached(k);
        if (k < chain) checkpoint(k + 1)->setOpacity(kDue);
        c->run(eng::Sequence::create(
            {eng::ScaleTo::create(kShrinkSeconds, 0.0f), eng::Hide::create()}));
        for (const tracing::Reveal& r : slot->reveals)
            if (r.reached == k) checkpoint(r.shown)->setVisible(true);
        return;
    }
}

// A stamp wherever the brush overlaps the paint area, tinted with the colour selected now.
void Learn_Part2_Trace::paintStamp(eng::Vec2 boardPoint) {
    if (!brushSprite->boundingBox().intersects(paintArea->boundingBox())) return;
    eng::Sprite* stamp = eng::Sprite::create(kStampPicture);
    stamp->setName("stamp");
    stamp->setScale(0.9f);
    stamp->setPosition(boardPoint);
    stamp->setTag(stampCount);
    stampSprites.pushBack(stamp);
    ++stampCount;
    if (const tracing::PaletteColour* colour = tracing::paletteColour(selectedColour))
        stamp->setColor(colour->colour);
    traceBoard->addChild(stamp, 1);
}
