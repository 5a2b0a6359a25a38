/*
 * Creates autoreleased root nodes at the origin, sized from the director's window size once, at
 * construction.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

namespace eng {

Scene::Scene() {
    setAnchor({0, 0});
    setPosition({0, 0});
    setContentSize(director().winSize());
}

Scene* Scene::create() {
    Scene* s = new Scene();
    s->autorelease();
    return s;
}

}  // namespace eng
