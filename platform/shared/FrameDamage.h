#pragma once
// Where a frame can differ from the one before it.
//
// Most of a frame is the same as the last one: the background, the board, the letter, the
// stamps already baked. The renderer keeps the last frame in a texture and draws again only
// the boxes reported here, then shows the texture with one quad. A pixel outside every box is
// covered by the same items, in the same order, as in the last frame, so it keeps its colour:
// items are compared position by position, and for each one that differs its old and its new
// box are reported; a kept list that only grew reports the box of its new items.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/DrawList.h"
#include "platform/shared/ViewMapping.h"

namespace shared {

class FrameDamage {
public:
    // At most this many boxes; more are merged into their nearest neighbours.
    static constexpr std::size_t kMaxBoxes = 16;

    struct Result {
        bool all = false;              // draw the whole frame
        std::vector<PixelRect> boxes;  // else: whole-pixel boxes, origin bottom left, in view
        long long area = 0;            // pixels in the boxes
        // For each box, the lowest drawn entry (visible items and kept lists numbered in
        // drawing order) that changed in it: the entries below it are the same there.
        std::vector<std::size_t> lowest;
    };

    // A place in the drawing order: before plain item `item` of the list and after its first
    // `kept` kept lists.
    struct Cut {
        std::size_t item = 0, kept = 0;
    };

    // Compares `list` (drawn at w x h) with the list of the last call. `baked[k]` says whether
    // kept list k is shown through a paint layer this frame (a change of that redraws it).
    Result update(const eng::DrawList& list, const std::vector<bool>& baked, int w, int h);
    // The next update reports the whole frame.
    void invalidate() { valid_ = false; }
    // Where drawn entry `n` of the last update's list starts (its end for n past the last).
    Cut cutBefore(std::size_t n) const;
    // How many pixels of `box` the last update's drawn entries [from, to) cover, summed
    // (how much drawing them there costs, each at its shown bounds).
    double coverage(const PixelRect& box, std::size_t from, std::size_t to) const;

private:
    struct Entry {
        uint64_t texture = 0;  // texture id; 0 for a kept list
        eng::Affine world;
        float width = 0, height = 0;
        eng::Color3B color;
        uint8_t opacity = 0;
        bool flippedX = false, additive = false;
        uint64_t group = 0, generation = 0;  // kept list
        std::size_t count = 0;
        bool baked = false;
        eng::Rect bounds;
        Cut at;  // where it is drawn
    };
    static bool sameItem(const Entry& a, const Entry& b);
    void addPlain(const eng::DrawItem* items, std::size_t begin, std::size_t end);
    void addGroup(const eng::RetainedItems& group, std::size_t at, bool baked);
    void damage(const eng::Rect& r, std::size_t at);

    std::vector<Entry> last_, now_;
    std::unordered_map<uint64_t, Entry> lastGroups_;        // by kept-list id, for their bounds
    std::vector<std::pair<eng::Rect, std::size_t>> dirty_;  // and the entry that changed
    Cut end_;                                               // the last update's list's end
    std::size_t kept_ = 0;  // while adding: kept lists before the entry
    bool valid_ = false;
    int w_ = 0, h_ = 0;
};

}  // namespace shared
