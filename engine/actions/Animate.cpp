// Frame animation: a sprite's picture swapped at a fixed delay.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace eng {

Animate* Animate::create(const std::vector<std::string>& files, float delay) {
    std::vector<Texture*> frames;
    frames.reserve(files.size());
    for (const std::string& f : files) frames.push_back(director().textures().get(f));
    auto* a = new Animate(std::move(frames), delay);
    a->autorelease();
    return a;
}

Animate::Animate(std::vector<Texture*> frames, float delay)
    : IntervalAction(std::max(0.0f, delay) * float(frames.size())), frames_(std::move(frames)) {
    for (Texture* t : frames_) t->retain();
}

Animate::~Animate() {
    for (Texture* t : frames_) t->release();
}

void Animate::update(float t) {
    if (frames_.empty()) return;
    const int n = int(frames_.size());
    // Frame k shows during [k, k + 1) delays; the last one stays at the end.
    int k = std::min(n - 1, int(std::floor(double(t) * n)));
    if (k == shown_ && elapsed() > 0) return;
    shown_ = k;
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setTexture(frames_[k]);
}

}  // namespace eng
