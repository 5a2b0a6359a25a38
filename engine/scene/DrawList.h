#pragma once
// What visiting the running scene produces: one textured quad per visible picture, in draw
// order. The desktop renderer consumes it; the headless dump reports the nodes behind it.
//
// A node may keep the drawing of its children at one z-level between frames (see
// Node::retainDrawnChildren). Its items then reach the list as one reference to that kept list
// instead of copies, so an unchanged set of 100,000 stamps costs one entry, and whoever draws
// the list can tell "unchanged" and "only added to" from two numbers, without comparing items.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Texture;
class Node;

struct DrawItem {
    const Texture* texture = nullptr;  // never null for a drawn item (placeholder if missing)
    Affine world;                      // maps the quad (0,0)-(width,height) to window pixels
    float width = 0, height = 0;       // quad size in the node's own space
    Color3B color;                     // multiplied into the picture
    uint8_t opacity = 255;
    bool flippedX = false;       // mirror the texture coordinates horizontally
    bool additive = false;       // added onto what is below instead of covering it
    const Node* node = nullptr;  // the node that drew it (for tests; never needed to draw)
};

// Items kept between frames by the node that owns them.
struct RetainedItems {
    std::vector<DrawItem> items;
    // Unique for the life of the process: names the kept list to whoever caches its drawing.
    uint64_t id = 0;
    // Changes whenever an item already listed changed, moved in the order or went. While it
    // stays the same, frame after frame, items were only appended: the first n of this frame
    // are the n of any earlier frame with the same generation.
    uint64_t generation = 0;
};

class DrawList {
public:
    // A kept list that is drawn before the plain item at index `at` (after items [0, at)).
    struct Retained {
        std::size_t at = 0;
        const RetainedItems* group = nullptr;
    };

    DrawList() = default;
    DrawList(std::initializer_list<DrawItem> items) : items_(items) {}

    // Plain items, in draw order (the retained ones not included).
    void push_back(const DrawItem& item) { items_.push_back(item); }
    DrawItem& emplace_back() { return items_.emplace_back(); }
    const DrawItem& operator[](std::size_t i) const { return items_[i]; }
    DrawItem& operator[](std::size_t i) { return items_[i]; }
    const DrawItem& at(std::size_t i) const { return items_.at(i); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty() && retained_.empty(); }
    const DrawItem* data() const { return items_.data(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void reserve(std::size_t n) { items_.reserve(n); }
    void clear() {
        items_.clear();
        retained_.clear();
    }

    // Adds a reference to a kept list at the current end. The list refers to it, it does not
    // copy it: read it before its owner is visited again (flattened() takes a copy).
    void addRetained(const RetainedItems* group) { retained_.push_back({items_.size(), group}); }
    const std::vector<Retained>& retained() const { return retained_; }

    // Hands over the plain items (the list is left empty).
    std::vector<DrawItem> takeItems() {
        retained_.clear();
        return std::move(items_);
    }

    // Every item in draw order, the kept lists' included.
    std::vector<DrawItem> flattened() const {
        std::vector<DrawItem> out;
        std::size_t i = 0;
        for (const Retained& r : retained_) {
            out.insert(out.end(), items_.begin() + long(i), items_.begin() + long(r.at));
            out.insert(out.end(), r.group->items.begin(), r.group->items.end());
            i = r.at;
        }
        out.insert(out.end(), items_.begin() + long(i), items_.end());
        return out;
    }

private:
    std::vector<DrawItem> items_;
    std::vector<Retained> retained_;
};

}  // namespace eng
