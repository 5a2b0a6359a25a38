/*
 * Fills one row of tile sprites again and again: the nodes are made once on the board, and a page
 * change moves, hides or relabels them. build has to run first, because the other methods use the
 * tiles, labels and arrows without a null check, while the stars are made by the first markStars
 * that gets a valid page. hangForSwing sets the step that swingNext reads and advances, so the
 * swing starts only after it.
 */
#include "game/tracing/LetterStand.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/actions/Actions.h"
#include "game/scene_base/CommonFiles.h"
#include "game/tracing/Progress.h"
#include "game/writing/WriteProgress.h"

namespace tracing {
namespace {

constexpr int kStandZ = 2002;
constexpr eng::Color3B kLabelColour{238, 3, 86};
// The stand's tile table: where tile k stands on a full page, and on the last page, whose
// two tiles (Y and Z) spread over the row.
constexpr float kTileY = 15;
constexpr float kTileX[letters::kTilesPerPage] = {95, 200, 305, 410, 515, 620};
// Its length also picks the branch in placeTiles: these places serve a last page of exactly two
// tiles.
constexpr float kLastPageX[2] = {252, 462};
// A short last page of another length (the digits' 6 to 9) stands centred at the full
// page's spacing.
constexpr float kTileSpacing = 105;
// Halfway between the outer full-page tiles: (95 + 620) / 2 = 357.5.
constexpr float kRowMiddle = 357.5f;
constexpr float kSwingDegrees = 10;
constexpr float kSwingHalfSeconds = 0.6f;
constexpr float kSwingStagger = 0.15f;
constexpr float kRegrowSeconds = 0.5f;
constexpr const char* kStarPicture = "Stand_Star.png";
// The star sits on the tile's upper right corner (tile pixels), above the label.
constexpr eng::Vec2 kStarOnTile{70, 72};
constexpr eng::Vec2 kWrittenStarOnTile{70, 46};
constexpr int kStarZ = 5;

// "member[k]", the way the dump names the elements of an array member (counted from 1).
std::string element(const char* member, int k) {
    return std::string(member) + "[" + std::to_string(k) + "]";
}

std::string pageLabel(letters::SymbolSet set, int page, int k) {
    return letters::symbolText(letters::symbolId(set, letters::symbolOnTile(set, page, k)));
}

// The star is the tile's child, so it moves, swings and hides with it; the returned pointer holds
// no ownership.
eng::Sprite* star(eng::Sprite* tile, const std::string& name, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::create(kStarPicture);
    s->setName(name);
    s->setPosition(at);
    tile->addChild(s, kStarZ);
    return s;
}

}  // namespace

void LetterStand::build(eng::Node* board, letters::SymbolSet set) {
    nextArrow_ = eng::Sprite::create("BT_Next.png");
    nextArrow_->setName("standNextArrow");
    nextArrow_->setPosition(700, -40);
    nextArrow_->setFlippedX(true);
    board->addChild(nextArrow_, kStandZ);

    prevArrow_ = eng::Sprite::create("BT_Next.png");
    prevArrow_->setName("standPrevArrow");
    prevArrow_->setPosition(0, -40);
    prevArrow_->setOpacity(150);
    board->addChild(prevArrow_, kStandZ);

    for (int k = 1; k <= kTileCount; ++k) {
        eng::Sprite* t = eng::Sprite::create("Text_Stand.png");
        t->setName(element("standTiles", k));
        board->addChild(t, kStandZ);
        tiles_[k - 1] = t;

        eng::Label* l = eng::Label::create("", scene_base::kFont, 40);
        l->setName(element("standLabels", k));
        l->setPosition(45, 35);
        l->setColor(kLabelColour);
        t->addChild(l, 0);
        labels_[k - 1] = l;
    }
    placeTiles(set, 1);
}

void LetterStand::placeTiles(letters::SymbolSet set, int page) {
    const int pageCount = letters::pageCount(set);
    const int onPage = letters::tilesOnPage(set, page);
    // Tested before the general short page, which two tiles would match too and which would put
    // them at 305 and 410 instead of 252 and 462.
    if (page == pageCount && onPage == std::ssize(kLastPageX)) {
        const int shown = onPage;
        for (int k = 1; k <= kTileCount; ++k) tile(k)->setVisible(k <= shown);
        for (int k = 1; k <= shown; ++k) {
            tile(k)->setPosition(kLastPageX[k - 1], kTileY);
            label(k)->setText(pageLabel(set, page, k));
        }
        return;
    }
    if (page == pageCount && onPage < kTileCount) {
        for (int k = 1; k <= kTileCount; ++k) tile(k)->setVisible(k <= onPage);
        for (int k = 1; k <= onPage; ++k) {
            // With four tiles the middle is 2.5, so tile 1 stands at 357.5 - 1.5 * 105 = 200 and
            // tile 4 at 515.
            tile(k)->setPosition(kRowMiddle + (k - (onPage + 1) / 2.0f) * kTileSpacing, kTileY);
            label(k)->setText(pageLabel(set, page, k));
        }
        return;
    }
    // A full page must show every tile again, since a short page before it may have hidden some.
    for (int k = 1; k <= kTileCount; ++k) {
        tile(k)->setPosition(kTileX[k - 1], kTileY);
        tile(k)->setVisible(true);
        label(k)->setText(pageLabel(set, page, k));
    }
}

void LetterStand::markStars(letters::SymbolSet set, int page, eng::SettingsStore& settings) {
    if (page < 1 || page > letters::pageCount(set)) return;
    for (int k = 1; k <= kTileCount; ++k) {
        if (!stars_[k - 1]) stars_[k - 1] = star(tile(k), element("standStars", k), kStarOnTile);
        const int symbol = letters::symbolId(set, letters::symbolOnTile(set, page, k));
        stars_[k - 1]->setVisible(tracedCount(settings, symbol) > 0);
        // A second star once the symbol has been written from memory without support.
        if (!writtenStars_[k - 1])
            writtenStars_[k - 1] =
                star(tile(k), element("standWrittenStars", k), kWrittenStarOnTile);
        const std::string key = letters::symbolKey(symbol);
        // An empty key hides the star without reading any progress.
        writtenStars_[k - 1]->setVisible(!key.empty() &&
                                         writing::readWriteProgress(settings, key).mastered);
    }
}

void LetterStand::markArrows(int page, int lastPage) {
    prevArrow_->setOpacity(page == 1 ? 150 : 255);
    nextArrow_->setOpacity(page == lastPage ? 150 : 255);
}

// The direction matters only on page 1: arriving back leaves the back arrow at 100, fainter than
// the 150 that markArrows gives it.
void LetterStand::markTurnedArrows(int page, int lastPage, bool forward) {
    if (page == 1) {
        nextArrow_->setOpacity(255);
        prevArrow_->setOpacity(forward ? 150 : 100);
    } else if (page == lastPage) {
        nextArrow_->setOpacity(150);
        prevArrow_->setOpacity(255);
    } else {
        nextArrow_->setOpacity(255);
        prevArrow_->setOpacity(255);
    }
}

void LetterStand::regrowLabels(std::function<void()> grown) {
    for (int k = 1; k <= kTileCount; ++k) label(k)->setScale(0);
    for (int k = 1; k < kTileCount; ++k) label(k)->run(eng::ScaleTo::create(kRegrowSeconds, 1.0f));
    // One label carries the callback so that it runs once. The sixth is used even on a short page,
    // where its tile is hidden.
    label(kTileCount)
        ->run(eng::Sequence::create({
            eng::ScaleTo::create(kRegrowSeconds, 1.0f),
            eng::CallFunc::create(std::move(grown)),
        }));
}

void LetterStand::hangForSwing() {
    swingStep_ = 1;
    for (int k = 1; k <= kTileCount; ++k) tile(k)->setAnchor({0.5f, 0.95f});
}

void LetterStand::swingNext() {
    const int k = swingStep_;
    // Step 0, before hangForSwing, and step 7, after the last tile, start nothing.
    if (k < 1 || k > kTileCount) return;
    swingStep_ = k + 1;
    // Equal turns there and back bring the tile to its starting angle, so the endless repeat does
    // not drift.
    tile(k)->run(eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateBy::create(kSwingHalfSeconds, kSwingDegrees),
                               eng::RotateBy::create(kSwingHalfSeconds, -kSwingDegrees)})));
    if (k < kTileCount) {
        // Tile 1 runs every delay, whichever tile comes next, so stopping its actions would also
        // end the ripple. Tile 6 starts about 5 * 0.15 = 0.75 s after tile 1. The call holds this,
        // so the stand must outlive it.
        tile(1)->run(eng::Sequence::create({eng::DelayTime::create(kSwingStagger),
                                            eng::CallFunc::create([this] { swingNext(); })}));
    }
}

}  // namespace tracing
