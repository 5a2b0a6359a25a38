#pragma once
// Areas that answer a finger around small controls: each control's picture box, grown
// invisibly to at least a given size across (in millimetres of the screen), centred on the
// picture, where that reaches neither another control nor an obstacle (the part of the screen
// that is traced on). Where two grown areas would meet, each stops halfway between the two
// pictures; pictures that overlap each other keep their own boxes there. The pictures and the
// layout stay as they are, and a touch on a picture always reaches it.
//
// All boxes are in window pixels. While the screen's size is unknown nothing grows.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace scene_base {

// The grown areas for pictures `pictures`, each at least `least[i]` pixels across, kept off
// the `obstacles`; one area per picture, in order.
std::vector<eng::Rect> grownAreas(const std::vector<eng::Rect>& pictures,
                                  const std::vector<float>& least,
                                  const std::vector<eng::Rect>& obstacles);

// The axis-aligned box of a node's picture in window pixels.
eng::Rect windowBox(const eng::Node* node);

// A scene's controls, worked out afresh from their boxes before each hit test (the stand's
// tiles swing, the card pops in).
class HitAreas {
public:
    // A control a child uses is at least kChildMillimetres across; one for grown-ups (the
    // parents' padlock) kAdultMillimetres.
    static constexpr float kChildMillimetres = 9;
    static constexpr float kAdultMillimetres = 7;

    void clear();
    // A control; a hidden one (or one in a hidden branch) takes no area and blocks none.
    void add(const eng::Node* control, float leastMillimetres = kChildMillimetres);
    // A node whose box no grown area may reach.
    void addObstacle(const eng::Node* node);
    // Works the areas out from the nodes' boxes now.
    void layOut();

    // Whether window point p lies in the grown area of `control` (false for one not added).
    bool hits(const eng::Node* control, eng::Vec2 windowPoint) const;
    // The area of `control`, or an empty box.
    eng::Rect area(const eng::Node* control) const;

private:
    struct Entry {
        const eng::Node* node;
        float leastMm;
        eng::Rect area;
        bool shown;
    };
    std::vector<Entry> controls_;
    std::vector<const eng::Node*> obstacles_;
};

}  // namespace scene_base
