// The letter stand: six hanging tiles showing one page of letters, two page arrows, and the
// endless swing that ripples along the row.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "game/app/GameState.h"
#include "game/tracing/TracingScene.h"

namespace {

// The stand's tile table: where tile k stands on a full page, and on the last page, whose
// two tiles (Y and Z) spread over the row.
constexpr float kTileY = 15;
constexpr float kTileX[letters::kTilesPerPage] = {95, 200, 305, 410, 515, 620};
constexpr float kLastPageX[2] = {252, 462};
// A short last page of another length (the digits' 6 to 9) stands centred at the full
// page's spacing.
constexpr float kTileSpacing = 105;
constexpr float kRowMiddle = 357.5f;
constexpr float kSwingDegrees = 10;
constexpr float kSwingHalfSeconds = 0.6f;
constexpr float kSwingStagger = 0.15f;
constexpr float kRegrowSeconds = 0.5f;

std::string pageLabel(letters::SymbolSet set, int page, int k) {
    return letters::symbolText(letters::symbolId(set, letters::symbolOnTile(set, page, k)));
}

}  // namespace

void Learn_Part2_Trace::placeStandTiles(int page) {
    const int pageCount = letters::pageCount(tracingSet);
    const int onPage = letters::tilesOnPage(tracingSet, page);
    if (page == pageCount && onPage == std::ssize(kLastPageX)) {
        const int shown = onPage;
        for (int k = 1; k <= kTileCount; ++k) tile(k)->setVisible(k <= shown);
        // The hidden tiles keep their old places and labels; they are never seen.
        for (int k = 1; k <= shown; ++k) {
            tile(k)->setPosition(kLastPageX[k - 1], kTileY);
            tileLabel(k)->setText(pageLabel(tracingSet, page, k));
        }
        return;
    }
    if (page == pageCount && onPage < kTileCount) {
        for (int k = 1; k <= kTileCount; ++k) tile(k)->setVisible(k <= onPage);
        for (int k = 1; k <= onPage; ++k) {
            tile(k)->setPosition(kRowMiddle + (k - (onPage + 1) / 2.0f) * kTileSpacing, kTileY);
            tileLabel(k)->setText(pageLabel(tracingSet, page, k));
        }
        return;
    }
    for (int k = 1; k <= kTileCount; ++k) {
        tile(k)->setPosition(kTileX[k - 1], kTileY);
        tile(k)->setVisible(true);
        tileLabel(k)->setText(pageLabel(tracingSet, page, k));
    }
}

void Learn_Part2_Trace::ShowTextStand() {
    const int page = NEXT;
    const int lastPage = letters::pageCount(tracingSet);
    if (page < 1 || page > lastPage) return;
    placeStandTiles(page);
    markTracedTiles(page);

    // Touches stay blocked until the engine next advances the running actions.
    TouchEnable(false);
    run(eng::Sequence::create({eng::CallFunc::create([this] { TouchEnable(true); })}));

    standPrevArrow->setOpacity(page == 1 ? 150 : 255);
    standNextArrow->setOpacity(page == lastPage ? 150 : 255);
}

void Learn_Part2_Trace::flipStandPage(int page, bool forward) {
    eng::director().audio().stopAllEffects();
    CallSound("PlayButton.mp3");
    const int lastPage = letters::pageCount(tracingSet);
    placeStandTiles(page);
    markTracedTiles(page);

    // The letters grow back into the tiles; touches wait the 0.5 s.
    TouchEnable(false);
    for (int k = 1; k <= kTileCount; ++k) tileLabel(k)->setScale(0);
    for (int k = 1; k < kTileCount; ++k)
        tileLabel(k)->run(eng::ScaleTo::create(kRegrowSeconds, 1.0f));
    tileLabel(kTileCount)
        ->run(eng::Sequence::create({
            eng::ScaleTo::create(kRegrowSeconds, 1.0f),
            eng::CallFunc::create([this] { TouchEnable(true); }),
        }));

    if (page == 1) {
        standNextArrow->setOpacity(255);
        standPrevArrow->setOpacity(forward ? 150 : 100);
    } else if (page == lastPage) {
        standNextArrow->setOpacity(150);
        standPrevArrow->setOpacity(255);
    } else {
        standNextArrow->setOpacity(255);
        standPrevArrow->setOpacity(255);
    }
}

void Learn_Part2_Trace::TextStandRotation() {
    const int k = standSwingStep;
    if (k < 1 || k > kTileCount) return;
    standSwingStep = k + 1;
    tile(k)->run(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(kSwingHalfSeconds, kSwingDegrees),
                               eng::RotateBy::create(kSwingHalfSeconds, -kSwingDegrees)})));
    if (k < kTileCount) {
        tile(1)->run(
            eng::Sequence::create({eng::DelayTime::create(kSwingStagger),
                                   eng::CallFunc::create([this] { TextStandRotation(); })}));
    }
}
