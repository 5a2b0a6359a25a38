// The scene's side of the letter stand (LetterStand): which page it shows, laid out in place
// or turned by an arrow, and the touch gate while a page changes; the swing it starts.
#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/tracing/TracingScene.h"

void Learn_Part2_Trace::ShowTextStand() {
    const int page = NEXT;
    const int lastPage = letters::pageCount(tracingSet);
    if (page < 1 || page > lastPage) return;
    letterStand.placeTiles(tracingSet, page);
    markTracedTiles(page);

    // Touches stay blocked until the engine next advances the running actions.
    TouchEnable(false);
    run(eng::Sequence::create({eng::CallFunc::create([this] { TouchEnable(true); })}));

    letterStand.markArrows(page, lastPage);
}

void Learn_Part2_Trace::flipStandPage(int page, bool forward) {
    eng::director().audio().stopAllEffects();
    CallSound("PlayButton.mp3");
    const int lastPage = letters::pageCount(tracingSet);
    letterStand.placeTiles(tracingSet, page);
    markTracedTiles(page);

    // The letters grow back into the tiles; touches wait the 0.5 s.
    TouchEnable(false);
    letterStand.regrowLabels([this] { TouchEnable(true); });

    letterStand.markTurnedArrows(page, lastPage, forward);
}

void Learn_Part2_Trace::TextStandRotation() {
    letterStand.swingNext();
}
