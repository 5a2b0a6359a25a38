#pragma once
// Shared set-up for the engine benchmarks: a fresh, quiet director and a running scene with
// `count` sprites under one parent, all sharing one picture.
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace bench {

inline void freshDirector() {
    eng::Director::reset();
    eng::director().diagnostics().setQuiet(true);
    // No asset folder: "stamp.png" is the 64 x 64 placeholder, cached once and shared.
    eng::director().assets().setRoot("/nonexistent-bench-assets");
    eng::director().textures().get("stamp.png");
    eng::ReleasePool::instance().drain();
}

// `kept`: the board keeps the drawing of its sprites between frames (they are at z 0).
inline eng::Node* spriteField(int count, bool kept = false) {
    eng::Scene* scene = eng::Scene::create();
    eng::director().runWithScene(scene);
    eng::Node* board = eng::Node::create();
    if (kept) board->retainDrawnChildren(0);
    scene->addChild(board);
    for (int i = 0; i < count; ++i) {
        eng::Sprite* s = eng::Sprite::create("stamp.png");
        s->setPosition(float(i % 1000), float(i / 1000));
        board->addChild(s);
    }
    eng::ReleasePool::instance().drain();
    return board;
}

}  // namespace bench
