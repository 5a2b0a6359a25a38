/*
 * Turns small pictures into larger touch boxes. layOut() collects the window boxes of the controls
 * and obstacles on screen; grownAreas() widens each picture, cuts it back from obstacles, then
 * splits the space between neighbours. hits() and area() only read what the last layOut() stored,
 * so it must run again after anything moves, hides or appears. Nodes are kept as bare pointers and
 * must be alive whenever layOut() runs.
 */
#include "game/scene_base/HitAreas.h"

#include <algorithm>

#include "game/scene_base/PhysicalSize.h"

namespace scene_base {
namespace {

// Boxes that only touch do not overlap.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

eng::Rect fromEdges(float x0, float y0, float x1, float y1) {
    // Edges that have crossed give a size of zero, not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

eng::Rect grow(const eng::Rect& r, float least) {
    // Half the shortfall goes on each side: a picture from 100 to 130 with a least size of 50
    // becomes 90 to 140. One already large enough keeps its size.
    const float dw = std::max(0.0f, least - r.size.width) / 2;
    const float dh = std::max(0.0f, least - r.size.height) / 2;
    return fromEdges(r.minX() - dw, r.minY() - dh, r.maxX() + dw, r.maxY() + dh);
}

// The gaps between two boxes along x and y (negative where they overlap on that axis), and
// which side `b` lies on.
struct Gap {
    float x, y;
    bool bRight, bAbove;
};
Gap gapBetween(const eng::Rect& a, const eng::Rect& b) {
    const bool right = b.minX() >= a.maxX();
    const bool above = b.minY() >= a.maxY();
    // Spans 0..10 and 14..20 give a gap of 4, touching ones 0. A negative value only says that
    // they overlap, not how deeply: 0..10 and 5..20 give -20.
    const float gx = right ? b.minX() - a.maxX() : a.minX() - b.maxX();
    const float gy = above ? b.minY() - a.maxY() : a.minY() - b.maxY();
    return {gx, gy, right, above};
}

// Cuts `area` (grown from `picture`) back to the edge `edge` on the axis that separates the
// picture from the other box most, on the side where the other box lies.
void cut(eng::Rect& area, const Gap& g, float edgeX, float edgeY) {
    float x0 = area.minX(), y0 = area.minY(), x1 = area.maxX(), y1 = area.maxY();
    // Parting the boxes on one axis is enough; a tie goes to x. The min and max below let a cut
    // shrink the area but not extend it.
    if (g.x >= g.y) {
        if (g.bRight)
            x1 = std::min(x1, edgeX);
        else
            x0 = std::max(x0, edgeX);
    } else {
        if (g.bAbove)
            y1 = std::min(y1, edgeY);
        else
            y0 = std::max(y0, edgeY);
    }
    area = fromEdges(x0, y0, x1, y1);
}

}  // namespace

std::vector<eng::Rect> grownAreas(const std::vector<eng::Rect>& pictures,
                                  const std::vector<float>& least,
                                  const std::vector<eng::Rect>& obstacles) {
    const std::size_t n = pictures.size();
    std::vector<eng::Rect> areas(n);
    for (std::size_t i = 0; i < n; ++i) {
        areas[i] = grow(pictures[i], i < least.size() ? least[i] : 0.0f);
        // Off every obstacle the picture itself stays clear of.
        for (const eng::Rect& o : obstacles) {
            if (!overlap(areas[i], o)) continue;
            const Gap g = gapBetween(pictures[i], o);
            // The picture itself overlaps the obstacle, so no edge lies between them. Past this
            // test the larger gap is at least 0, and the edge cut() picks does not enter the
            // picture.
            if (g.x < 0 && g.y < 0) continue;
            cut(areas[i], g, g.bRight ? o.minX() : o.maxX(), g.bAbove ? o.minY() : o.maxY());
        }
    }
    // Two controls share the gap between their pictures.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (!overlap(areas[i], areas[j])) continue;
            const Gap g = gapBetween(pictures[i], pictures[j]);
            if (g.x < 0 && g.y < 0) continue;
            // Pictures at 0..20 and 30..50 with a least size of 40 grow to -10..30 and 20..60; the
            // middle is 25, which leaves -10..25 and 25..60. Where the pictures overlap on one
            // axis, cut() uses the other axis's middle.
            const float midX = g.bRight ? (pictures[i].maxX() + pictures[j].minX()) / 2
                                        : (pictures[j].maxX() + pictures[i].minX()) / 2;
            const float midY = g.bAbove ? (pictures[i].maxY() + pictures[j].minY()) / 2
                                        : (pictures[j].maxY() + pictures[i].minY()) / 2;
            cut(areas[i], g, midX, midY);
            const Gap back{g.x, g.y, !g.bRight, !g.bAbove};
            cut(areas[j], back, midX, midY);
        }
    }
    return areas;
}

eng::Rect windowBox(const eng::Node* node) {
    const eng::Size s = node->contentSize();
    return node->nodeToWorld().applyRect({0, 0, s.width, s.height});
}

namespace {

bool shownOnScreen(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->parent())
        if (!n->visible()) return false;
    return true;
}

}  // namespace

void HitAreas::clear() {
    controls_.clear();
    obstacles_.clear();
}

void HitAreas::add(const eng::Node* control, float leastMillimetres) {
    if (control) controls_.push_back({control, leastMillimetres, {}, false});
}

void HitAreas::addObstacle(const eng::Node* node) {
    if (node) obstacles_.push_back(node);
}

void HitAreas::layOut() {
    std::vector<eng::Rect> pictures;
    std::vector<float> least;
    std::vector<Entry*> shown;
    for (Entry& e : controls_) {
        e.shown = shownOnScreen(e.node);
        // Emptied first, so a control hidden since the last layout keeps no old area.
        e.area = {};
        if (!e.shown) continue;
        pictures.push_back(windowBox(e.node));
        least.push_back(pixelsFor(e.leastMm));
        // These pointers hold because controls_ does not grow during the loop; their order matches
        // pictures, so areas can be handed back by index.
        shown.push_back(&e);
    }
    std::vector<eng::Rect> obstacles;
    for (const eng::Node* o : obstacles_)
        if (shownOnScreen(o)) obstacles.push_back(windowBox(o));
    const std::vector<eng::Rect> areas = grownAreas(pictures, least, obstacles);
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i]->area = areas[i];
}

bool HitAreas::hits(const eng::Node* control, eng::Vec2 windowPoint) const {
    for (const Entry& e : controls_)
        if (e.node == control) return e.shown && e.area.contains(windowPoint);
    return false;
}

eng::Rect HitAreas::area(const eng::Node* control) const {
    for (const Entry& e : controls_)
        if (e.node == control) return e.area;
    return {};
}

}  // namespace scene_base
