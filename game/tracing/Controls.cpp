// The scene's hit tests: the start of a trace, back and music, the palette, the stand's arrows
// and tiles; and what the completion card's buttons do (the card tells which one a touch
// presses).
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/host/InterfaceJNI.h"
#include "game/scene_base/CommonFiles.h"
#include "game/scene_base/SceneManager.h"
#include "game/scene_base/ScenePattern.h"
#include "game/tracing/Palette.h"
#include "game/tracing/TracingScene.h"

namespace {

constexpr const char* kClick = scene_base::kClickSound;

using scene_base::hits;
using scene_base::hitsVisible;

}  // namespace

void Learn_Part2_Trace::layOutControlAreas() {
    controlAreas.clear();
    controlAreas.add(backButton);
    controlAreas.add(musicButton);
    for (eng::Sprite* swatch : paletteSprites) controlAreas.add(swatch);
    controlAreas.add(letterStand.nextArrow());
    controlAreas.add(letterStand.prevArrow());
    for (int k = 1; k <= kTileCount; ++k) controlAreas.add(letterStand.tile(k));
    for (eng::Sprite* b :
         {completionCard.homeButton(), completionCard.replayButton(), completionCard.nextButton()})
        if (alertShown == 1) controlAreas.add(b);
    // The letter is traced on: no control grows over it.
    controlAreas.addObstacle(paintArea);
    controlAreas.layOut();
}

eng::Rect Learn_Part2_Trace::controlArea(const eng::Node* control) {
    layOutControlAreas();
    return controlAreas.area(control);
}

void Learn_Part2_Trace::TouchOnSprite() {
    eng::AudioService& audio = eng::director().audio();
    layOutControlAreas();

    // A touch that begins on or near checkpoint 1 starts the trace, and goes on.
    const bool starting = startsTrace(boardTouchPoint);
    if (starting) {
        tracingStarted = 1;
        startArrow.fade();
    }

    // The buttons on the layer: the first hit acts.
    bool pressed = true;  // false when no control answers the touch
    if (answers(backButton, touchPoint, true)) {
        audio.stopAllEffects();
        scene_base::pressPop(backButton, minScale, 0.8f, 0.9f);
        CallSound(kClick);
        SceneManager::OnMainMenu();
        InterfaceJNI::IntertialCall();
    } else if (answers(musicButton, touchPoint, true)) {
        scene_base::musicSwitch(musicButton, minScale, 0.9f, 1.0f);
    } else {
        pressed = false;
        for (int i = 1; i <= kPaletteCount; ++i) {
            eng::Sprite* swatch = paletteSprites[i - 1];
            if (!answers(swatch, touchPoint, false)) continue;
            pressed = true;
            audio.stopAllEffects();
            CallSound(tracing::paletteColour(i)->sound);
            scene_base::pressPop(swatch, minScale, 0.85f, 1.0f);
            selectedColour = i;
            markSelectedSwatch();
            break;
        }
    }

    // The stand answers whatever the buttons did.
    if (touchSymbolSetTabs()) pressed = true;
    if (touchStandArrows()) pressed = true;
    if (touchStandTiles()) pressed = true;

    // A press on the board that starts nothing, while the letter waits for its first
    // checkpoint, shows the child where to begin.
    const eng::Size board = traceBoard->contentSize();
    const bool onBoard = boardTouchPoint.x >= 0 && boardTouchPoint.y >= 0 &&
                         boardTouchPoint.x <= board.width && boardTouchPoint.y <= board.height;
    if (!starting && !pressed && onBoard && checkpoint(1)->opacity() == kDue) {
        wiggleStart();
        // And the demonstration shows the way at once.
        showWayNow({});
    }
}

// The picture's box in the space `point` is in (its parent's), or the control's grown area.
bool Learn_Part2_Trace::answers(const eng::Sprite* control, eng::Vec2 point,
                                bool visibleOnly) const {
    if (visibleOnly ? hitsVisible(control, point) : hits(control, point)) return true;
    const eng::Node* space = control->parent();
    return space && controlAreas.hits(control, space->toWorldSpace(point));
}

void Learn_Part2_Trace::markSelectedSwatch() {
    if (!paletteMark) return;
    if (selectedColour < 1 || selectedColour > kPaletteCount) {
        paletteMark->setVisible(false);
        return;
    }
    paletteMark->setVisible(true);
    paletteMark->setPosition(paletteSprites[selectedColour - 1]->position());
}

bool Learn_Part2_Trace::touchStandArrows() {
    const int lastPage = letters::pageCount(tracingSet);
    if (answers(letterStand.nextArrow(), boardTouchPoint, false)) {
        const int old = NEXT;
        NEXT = old + 1;
        if (old >= 0 && old < lastPage)
            flipStandPage(old + 1, true);
        else
            NEXT = lastPage;
        return true;
    }
    if (answers(letterStand.prevArrow(), boardTouchPoint, false)) {
        const int old = NEXT;
        NEXT = old - 1;
        if (old >= 2 && old <= lastPage)
            flipStandPage(old - 1, false);
        else
            NEXT = 1;
        return true;
    }
    return false;
}

bool Learn_Part2_Trace::touchStandTiles() {
    for (int k = 1; k <= kTileCount; ++k) {
        if (!answers(letterStand.tile(k), boardTouchPoint, true)) continue;
        if (int n = letters::symbolOnTile(tracingSet, NEXT, k)) Tool_Index = n;
        // On a page outside 1..5 the current letter is laid out again.
        CallNextLevel();
        return true;
    }
    return false;
}

void Learn_Part2_Trace::TouchOnAlert(eng::Vec2 glPoint) {
    if (!completionCard.isOpen() || writeBoard) return;
    layOutControlAreas();
    using Button = tracing::CompletionCard::Button;
    switch (completionCard.press(glPoint, controlAreas)) {
        case Button::Home:
            CallSound(kClick);
            SceneManager::OnMainMenu();
            InterfaceJNI::IntertialCall();
            break;
        case Button::Replay:
            CallSound(kClick);
            SceneManager::OnLearn_Part2_Trace();
            break;
        case Button::Next:
            CallSound(kClick);
            Tool_Index = Tool_Index + 1;
            // The first letter of pages 2 to 5 opens on its own page.
            if (int page = letters::pageStartedBySymbol(tracingSet, Tool_Index)) NEXT = page;
            SceneManager::OnLearn_Part2_Trace();
            break;
        case Button::Write:
            CallSound(kClick);
            openWriteBoard();
            break;
        case Button::None:
            break;
    }
}
