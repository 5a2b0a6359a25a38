#pragma once
// A tiny application for the runner's own tests: one scene whose layer records every touch
// event with the frame it arrived in, and background/foreground hooks that stop and restart
// the engine's animation as the game's do.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace headless_test {

struct Received {
    eng::TouchPhase phase;
    eng::TouchList touches;
    uint64_t frame;  // index of the frame that delivered it (0 = the first)
};

class RecordingLayer : public eng::Layer {
public:
    static RecordingLayer* create() {
        auto* l = new RecordingLayer();
        l->init();
        l->autorelease();
        auto* listener = eng::TouchListener::create();
        listener->onBegan = [l](const eng::TouchList& t, eng::TouchEvent*) {
            l->record(eng::TouchPhase::Began, t);
        };
        listener->onMoved = [l](const eng::TouchList& t, eng::TouchEvent*) {
            l->record(eng::TouchPhase::Moved, t);
        };
        listener->onEnded = [l](const eng::TouchList& t, eng::TouchEvent*) {
            l->record(eng::TouchPhase::Ended, t);
        };
        eng::director().touches().addListener(listener, l);
        return l;
    }
    const char* typeName() const override { return "RecordingLayer"; }
    std::vector<Received> received;

private:
    void record(eng::TouchPhase phase, const eng::TouchList& t) {
        received.push_back({phase, t, eng::director().frames()});
    }
};

class TestApp : public eng::Application {
public:
    // Builds extra content into the layer at launch (dump and asset tests).
    std::function<void(eng::Layer&)> build;
    RecordingLayer* layer = nullptr;  // owned by the running scene
    int backgrounds = 0, foregrounds = 0;

    bool onLaunch() override {
        eng::Scene* scene = eng::Scene::create();
        layer = RecordingLayer::create();
        scene->addChild(layer);
        if (build) build(*layer);
        eng::director().runWithScene(scene);
        return true;
    }
    void onBackground() override {
        ++backgrounds;
        eng::director().stopAnimation();
    }
    void onForeground() override {
        ++foregrounds;
        eng::director().startAnimation();
    }
    void setGLContextAttributes() override {}
};

}  // namespace headless_test
