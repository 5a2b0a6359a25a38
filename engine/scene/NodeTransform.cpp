// Node: position, anchor, scale, rotation and the transforms built from them.
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

void Node::markTransformDirty() {
    transformDirty_ = true;
    markDrawingChanged();
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
    markTransformDirty();
}

void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}

void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

namespace {

// Cosine and sine of a clockwise turn by `degrees`, exact at quarter turns so that boxes of
// nodes turned by 90, 180 or 270 degrees carry no rounding noise.
void clockwise(float degrees, float& c, float& s) {
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360.0;
    if (d == 0) {
        c = 1, s = 0;
    } else if (d == 90) {
        c = 0, s = -1;
    } else if (d == 180) {
        c = -1, s = 0;
    } else if (d == 270) {
        c = 0, s = 1;
    } else {
        double r = -d * (3.14159265358979323846 / 180.0);
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
    }
}

}  // namespace

const Affine& Node::nodeToParent() const {
    if (transformDirty_) {
        // T(position) R(-rotation) S(scaleX, scaleY) T(-anchor * contentSize), multiplied out.
        float c, s;
        clockwise(rotation_, c, s);
        float a = c * scaleX_, b = s * scaleX_, cc = -s * scaleY_, d = c * scaleY_;
        float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
        toParent_ = {
            a, b, cc, d, position_.x - (a * ax + cc * ay), position_.y - (b * ax + d * ay)};
        transformDirty_ = false;
    }
    return toParent_;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParent() * m;
    return m;
}

Rect Node::boundingBox() const {
    return nodeToParent().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

}  // namespace eng
