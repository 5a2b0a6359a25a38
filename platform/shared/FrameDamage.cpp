/*
 * Compares this frame's draw list with the previous one and turns the differences into a few
 * whole-pixel boxes to redraw. update() flattens the list into now_ through addPlain() and
 * addGroup(), walks it against last_ and collects changed areas in dirty_. It then swaps now_ into
 * last_ and rounds, clips and merges the areas. Because of that swap, cutBefore() and coverage()
 * describe the list most recently given to update(), and entry numbers in the result refer to that
 * list.
 */
#include "platform/shared/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/TextureCache.h"
#include "platform/shared/QuadVertices.h"

namespace shared {

namespace {

// Both sides must be zero or less. A box 10 wide and 0 high still counts, and the margin added in
// update() gives it pixels.
bool isEmpty(const eng::Rect& r) {
    return r.size.width <= 0 && r.size.height <= 0;
}

// An empty box is left out of the union, so it cannot stretch the result towards its own position.
eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::Rect boundsOf(const std::vector<eng::DrawItem>& items, std::size_t from, std::size_t to) {
    eng::Rect r;
    for (std::size_t i = from; i < to; ++i) r = unite(r, quadBounds(items[i]));
    return r;
}

long long areaOf(const PixelRect& r) {
    // Widened before multiplying, since the product of two ints could overflow.
    return static_cast<long long>(r.w) * r.h;
}

PixelRect join(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool touch(const PixelRect& a, const PixelRect& b) {
    // Edges count: boxes spanning x 0 to 10 and 10 to 20 on the same rows touch, though they share
    // no pixel.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

// Textures are compared by id, not by content. `at` is left out because items that are not drawn
// can shift an item's index without changing the picture.
bool FrameDamage::sameItem(const Entry& a, const Entry& b) {
    return a.texture == b.texture && a.world == b.world && a.width == b.width &&
           a.height == b.height && a.color == b.color && a.opacity == b.opacity &&
           a.flippedX == b.flippedX && a.additive == b.additive;
}

void FrameDamage::addPlain(const eng::DrawItem* items, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const eng::DrawItem& item = items[i];
        // Without an entry, an item fading to 0 moves the later ones down a position, so they are
        // compared with different neighbours and may be reported too.
        if (!item.texture || item.opacity == 0) continue;  // not drawn: covers nothing
        Entry& e = now_.emplace_back();
        e.at = {i, kept_};
        e.texture = item.texture->id();
        e.world = item.world;
        e.width = item.width;
        e.height = item.height;
        e.color = item.color;
        e.opacity = item.opacity;
        e.flippedX = item.flippedX;
        e.additive = item.additive;
        e.bounds = quadBounds(item);
    }
}

void FrameDamage::addGroup(const eng::RetainedItems& group, std::size_t at, bool baked) {
    Entry& e = now_.emplace_back();
    e.at = {at, kept_};
    e.group = group.id;
    e.generation = group.generation;
    e.count = group.items.size();
    e.baked = baked;
    const auto seen = lastGroups_.find(group.id);
    // Looked up by id rather than position, so the stored box is reused even if the list moved in
    // the drawing order. Going from 100 to 103 items measures only three boxes.
    if (seen != lastGroups_.end() && seen->second.generation == group.generation &&
        seen->second.count <= e.count) {
        // Only appended to since: the box grows by the new items' boxes.
        e.bounds = unite(seen->second.bounds, boundsOf(group.items, seen->second.count, e.count));
    } else {
        e.bounds = boundsOf(group.items, 0, e.count);
    }
}

void FrameDamage::damage(const eng::Rect& r, std::size_t at) {
    if (!isEmpty(r)) dirty_.push_back({r, at});
}

FrameDamage::Cut FrameDamage::cutBefore(std::size_t n) const {
    return n < last_.size() ? last_[n].at : end_;
}

double FrameDamage::coverage(const PixelRect& box, std::size_t from, std::size_t to) const {
    double sum = 0;
    const float x0 = float(box.x), y0 = float(box.y);
    const float x1 = float(box.x + box.w), y1 = float(box.y + box.h);
    // Overlaps count repeatedly: two entries that each fill a 10 x 10 box give 200. A `to` beyond
    // the end means up to the last entry.
    for (std::size_t j = from; j < std::min(to, last_.size()); ++j) {
        const eng::Rect& b = last_[j].bounds;
        const float w = std::min(x1, b.maxX()) - std::max(x0, b.minX());
        const float h = std::min(y1, b.maxY()) - std::max(y0, b.minY());
        if (w > 0 && h > 0) sum += double(w) * double(h);
    }
    return sum;
}

FrameDamage::Result FrameDamage::update(const eng::DrawList& list, const std::vector<bool>& baked,
                                        int w, int h) {
    now_.clear();
    const std::vector<eng::DrawList::Retained>& kept = list.retained();
    std::size_t i = 0;
    kept_ = 0;
    // Plain items before a kept list's `at` come first, then the list itself. With five items and
    // one list at 2, the entries are items 0 and 1, the list, then items 2 to 4.
    for (std::size_t k = 0; k < kept.size(); ++k) {
        addPlain(list.data(), i, kept[k].at);
        i = kept[k].at;
        // A kept list beyond the end of `baked` counts as not baked.
        addGroup(*kept[k].group, i, k < baked.size() && baked[k]);
        kept_ = k + 1;
    }
    addPlain(list.data(), i, list.size());

    Result result;
    dirty_.clear();
    // Even when the whole frame is due, the bookkeeping below still runs, so the next call has a
    // list to compare with.
    if (!valid_ || w != w_ || h != h_) {
        result.all = true;
    } else {
        const std::size_t n = std::min(last_.size(), now_.size());
        for (std::size_t j = 0; j < n; ++j) {
            const Entry& a = last_[j];
            const Entry& b = now_[j];
            if (a.texture == 0 && b.texture == 0 && a.group == b.group &&
                a.generation == b.generation && a.baked == b.baked && a.count <= b.count) {
                if (a.count < b.count) {
                    const auto g = std::find_if(kept.begin(), kept.end(), [&](const auto& r) {
                        return r.group->id == b.group;
                    });
                    // The search above finds the group because `b` was built from this same list.
                    damage(boundsOf(g->group->items, a.count, b.count), j);
                }
                continue;
            }
            // The texture test keeps two different kept lists from passing as equal, since their
            // plain-item fields all hold defaults.
            if (a.texture != 0 && sameItem(a, b)) continue;
            // The old box uncovers what lay beneath, the new one shows the item in its present
            // place.
            damage(a.bounds, j);
            damage(b.bounds, j);
        }
        // At most one of these loops runs. Going from five entries to three reports positions 3
        // and 4, for which cutBefore() gives the end of the new list.
        for (std::size_t j = n; j < last_.size(); ++j) damage(last_[j].bounds, j);
        for (std::size_t j = n; j < now_.size(); ++j) damage(now_[j].bounds, j);
    }

    // Filled before the swap, while now_ is still this frame. A kept list absent for one frame
    // loses its stored box and is measured in full when it returns.
    lastGroups_.clear();
    for (const Entry& e : now_)
        if (e.texture == 0) lastGroups_[e.group] = e;
    std::swap(last_, now_);
    end_ = {list.size(), kept.size()};
    valid_ = true;
    w_ = w;
    h_ = h;
    if (result.all) return result;

    // Whole pixels, a pixel of margin for the rasteriser's rounding, inside the view.
    std::vector<PixelRect>& boxes = result.boxes;
    std::vector<std::size_t>& lowest = result.lowest;
    // Joined with every box it touches, until it touches none: the boxes never overlap.
    auto add = [&](PixelRect box, std::size_t low) {
        for (bool joined = true; joined;) {
            joined = false;
            for (std::size_t j = 0; j < boxes.size(); ++j) {
                if (!touch(boxes[j], box)) continue;
                box = join(boxes[j], box);
                low = std::min(low, lowest[j]);
                boxes.erase(boxes.begin() + long(j));
                lowest.erase(lowest.begin() + long(j));
                joined = true;
                // The erase shifts the indexes and the grown box may reach boxes already passed,
                // so the scan restarts. Each join removes a box, so it ends.
                break;
            }
        }
        boxes.push_back(box);
        lowest.push_back(low);
    };
    for (const auto& [r, at] : dirty_) {
        // A span from 10.2 to 20.5 in a view 100 wide becomes 9 to 22, 13 pixels.
        const int x0 = std::max(0, int(std::floor(r.minX())) - 1);
        const int y0 = std::max(0, int(std::floor(r.minY())) - 1);
        const int x1 = std::min(w, int(std::ceil(r.maxX())) + 1);
        const int y1 = std::min(h, int(std::ceil(r.maxY())) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        add({x0, y0, x1 - x0, y1 - y0}, at);
    }
    while (boxes.size() > kMaxBoxes) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                const long long grow =
                    areaOf(join(boxes[a], boxes[b])) - areaOf(boxes[a]) - areaOf(boxes[b]);
                // Negative `best` means no pair yet. Separate boxes never join into less than
                // their summed areas, so `grow` is at least 0.
                if (best < 0 || grow < best) {
                    best = grow;
                    bi = a;
                    bj = b;
                }
            }
        const PixelRect box = join(boxes[bi], boxes[bj]);
        const std::size_t low = std::min(lowest[bi], lowest[bj]);
        // Erasing the higher index first leaves bi valid.
        boxes.erase(boxes.begin() + long(bj));  // bj > bi
        lowest.erase(lowest.begin() + long(bj));
        boxes.erase(boxes.begin() + long(bi));
        lowest.erase(lowest.begin() + long(bi));
        // The joined box may now touch others, so it goes through add(). Each round leaves at
        // least one box fewer.
        add(box, low);
    }
    // No pixel is counted twice, as the boxes do not overlap.
    for (const PixelRect& b : boxes) result.area += areaOf(b);
    return result;
}

}  // namespace shared
