#pragma once
// The letter stand under the tracing board: six hanging tiles showing one page of a symbol
// set, each with its label and two stars, the page arrows at the ends of the row, and the
// endless swing that ripples along it. It owns, as children of the board it is built on:
// - the tiles ("standTiles[1]" ... "[6]") and their labels ("standLabels[k]", children of
//   their tiles),
// - the arrows ("standPrevArrow", "standNextArrow"),
// - the stars on each tile ("standStars[k]": the symbol has been traced; "standWrittenStars[k]":
//   written from memory at level 3), created when the stars are first marked,
// - the swing's next tile (standSwingStep).
// Which page it shows, and the touch gate while a page changes, are the scene's.
#include <cstdint>
#include <functional>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Services.h"
#include "game/letters/LetterCatalogue.h"
#include "game/letters/Symbols.h"

namespace tracing {

class LetterStand {
public:
    static constexpr int kTileCount = letters::kTilesPerPage;

    // Builds the arrows (next, then back) and the six tiles with their labels on `board`, and
    // places page 1 of `set`.
    void build(eng::Node* board, letters::SymbolSet set);

    // Numbered 1 to 6.
    eng::Sprite* tile(int k) const { return tiles_[k - 1]; }
    eng::Sprite* prevArrow() const { return prevArrow_; }
    eng::Sprite* nextArrow() const { return nextArrow_; }

    // Page `page` of `set`: the tiles it uses at their places with their labels, the others
    // hidden (they keep their old places and labels; they are never seen).
    void placeTiles(letters::SymbolSet set, int page);
    // The stars of page `page` of `set` from the counts in `settings` (nothing for a page
    // outside the set).
    void markStars(letters::SymbolSet set, int page, eng::SettingsStore& settings);
    // The arrows' look for page `page` of `lastPage`, laid out in place: each faded at its end.
    void markArrows(int page, int lastPage);
    // The arrows' look once the page has been turned to `page`, arriving forward or back.
    void markTurnedArrows(int page, int lastPage, bool forward);
    // The labels grow back into the tiles over 0.5 s; `grown` runs once the last has.
    void regrowLabels(std::function<void()> grown);

    // Hangs every tile from its top, ready for the swing to start at tile 1.
    void hangForSwing();
    // Starts the swing of the next tile and queues the one after it 0.15 s later.
    void swingNext();

private:
    eng::Label* label(int k) const { return labels_[k - 1]; }

    // Nodes, owned by the scene graph.
    // "standTiles[k]": the hanging tiles, on the board.
    eng::Sprite* tiles_[kTileCount] = {};
    // "standLabels[k]": each tile's symbol, on its tile.
    eng::Label* labels_[kTileCount] = {};
    // "standPrevArrow", "standNextArrow": the page arrows at the ends of the row, faded at the
    // first and last page.
    eng::Sprite* prevArrow_ = nullptr;
    eng::Sprite* nextArrow_ = nullptr;
    // "standStars[k]": on a tile whose symbol has been traced; null until first marked.
    eng::Sprite* stars_[kTileCount] = {};
    // "standWrittenStars[k]": on a tile whose symbol has been written from memory at level 3.
    eng::Sprite* writtenStars_[kTileCount] = {};
    // The next tile whose swing starts (1 to 6; 7 once every tile swings).
    int32_t swingStep_ = 0;
};

}  // namespace tracing
