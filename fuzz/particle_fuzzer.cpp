// The particle property-list loader on arbitrary bytes, then a second of the effect running.
#include "engine/runtime/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshDirector();
    fuzz::writeInput("fuzz.plist", data, size);
    eng::Director& d = eng::director();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ParticleSystem::create("fuzz.plist"));
    d.runWithScene(scene);
    for (int i = 0; i < 60; ++i) d.mainLoop(1.0f / 60);
    eng::Director::reset();
    return 0;
}
