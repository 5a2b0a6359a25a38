/*
 * Builds a window-sized node whose touch handlers do nothing until a subclass overrides them.
 */
#include "engine/scene/Layer.h"

#include "engine/runtime/Director.h"

namespace eng {

Layer::Layer() {
    setAnchor({0, 0});
    setPosition({0, 0});
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        // A failed init() returns before autorelease(), so the creating reference must be dropped
        // here.
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    setContentSize(director().winSize());
    return true;
}

void Layer::onTouchesBegan(const TouchList&, TouchEvent*) {}
void Layer::onTouchesMoved(const TouchList&, TouchEvent*) {}
void Layer::onTouchesEnded(const TouchList&, TouchEvent*) {}

}  // namespace eng
