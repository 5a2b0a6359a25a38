#pragma once
// The tracing scene with as many brush stamps on its board as a frame benchmark asks for: the
// same scene and stamps for the desktop and the browser benchmarks. Header-only, so the browser
// build needs no library of its own for it.
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/headless/Runner.h"

namespace bench_support {

class TracingStamps {
public:
    // From the launched menu into the tracing scene; false when its board is not found.
    bool enterTracing(headless::Runner& game) {
        game.wait(2.0);
        game.tap({346, 440});  // the menu's tracing button
        game.wait(1.5);
        board_ = findByName(eng::director().runningScene(), "traceBoard");
        return board_ != nullptr;
    }

    // A stamp as the tracing scene makes them: over the paint area, tinted, at z 1.
    void addStamp() {
        static const eng::Color3B colours[] = {{0, 0, 255}, {160, 32, 240}, {255, 0, 0},
                                               {0, 200, 0}, {255, 140, 0},  {255, 105, 180}};
        std::uniform_real_distribution<float> x(151, 551), y(43, 443);
        eng::Sprite* s = eng::Sprite::create("Nail_brush_partDummy_22.png");
        s->setScale(0.9f);
        s->setPosition(x(rng_), y(rng_));
        s->setColor(colours[stamps_.size() % 6]);
        s->setTag(int(stamps_.size()));
        board_->addChild(s, 1);
        stamps_.push_back(s);
    }

    void setStamps(std::size_t n) {
        while (stamps_.size() > n) {
            stamps_.back()->removeFromParent();
            stamps_.pop_back();
        }
        while (stamps_.size() < n) addStamp();
    }

    std::size_t count() const { return stamps_.size(); }

private:
    static eng::Node* findByName(eng::Node* n, const std::string& name) {
        if (!n) return nullptr;
        if (n->name() == name) return n;
        for (eng::Node* c : n->children())
            if (eng::Node* f = findByName(c, name)) return f;
        return nullptr;
    }

    eng::Node* board_ = nullptr;
    std::vector<eng::Sprite*> stamps_;
    std::mt19937 rng_{2024};
};

}  // namespace bench_support
