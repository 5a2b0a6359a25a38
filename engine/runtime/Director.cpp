#include "engine/runtime/Director.h"

#include <utility>

#include "engine/runtime/DefaultServices.h"
#include "engine/scene/Scene.h"

namespace eng {

struct Director::Defaults {
    SilentAudio audio;
    MemorySettingsStore settings;
    NoHost host;
    NoRecorder recorder;
};

namespace {
Director* current = nullptr;
}

Director& Director::instance() {
    if (!current) current = new Director();
    return *current;
}

Director* Director::existing() {
    return current;
}

void Director::reset() {
    Director* d = current;
    if (!d) return;
    d->end();
    d->sceneEntered_ = nullptr;
    // Objects freed by a drain may hand more to the pool; drain until it stays empty.
    for (int i = 0; i < 64 && ReleasePool::instance().size() > 0; ++i)
        ReleasePool::instance().drain();
    d->actions_.removeAll();
    d->scheduler_.unscheduleAll();
    d->touches_.removeAll();
    d->textures_.removeAll();
    current = nullptr;  // nodes destroyed from here on must not reach a director
    delete d;
}

Director::Director() : defaults_(std::make_unique<Defaults>()) {
    services_.audio = &defaults_->audio;
    ducking_.setInner(services_.audio);
    services_.settings = &defaults_->settings;
    services_.host = &defaults_->host;
    services_.recorder = &defaults_->recorder;
}

Director::~Director() = default;

void Director::setServices(const Services& s) {
    if (s.audio) services_.audio = s.audio;
    ducking_.setInner(services_.audio);
    if (s.settings) services_.settings = s.settings;
    if (s.host) services_.host = s.host;
    if (s.recorder) services_.recorder = s.recorder;
}

void Director::enter(Scene* scene) {
    scene->onEnter();
    if (sceneEntered_) sceneEntered_(scene);
}

void Director::leave(RefPtr<Scene> scene) {
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();  // its listeners, actions and timers, and its subtree's
}

void Director::runWithScene(Scene* scene) {
    if (!scene || running_ == scene) return;
    RefPtr<Scene> old = std::exchange(running_, RefPtr<Scene>(scene));
    if (old) leave(std::move(old));
    enter(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || pending_ == scene) return;
    pending_.reset(scene);
}

void Director::end() {
    pending_.reset();
    if (running_) leave(std::exchange(running_, nullptr));
    drawList_.clear();
    actions_.removeAll();
    scheduler_.unscheduleAll();
    touches_.removeAll();
    textures_.removeAll();
}

void Director::mainLoop(float dt) {
    if (!animating_) return;
    // 1) input
    touches_.deliverQueued();
    // 2) actions, then timers (particle systems advance on a timer of their own)
    actions_.update(dt);
    scheduler_.update(dt);
    ducking_.update(time_);
    // 3) scene replacement
    if (RefPtr<Scene> next = std::exchange(pending_, nullptr); next && !(running_ == next.get())) {
        RefPtr<Scene> old = std::exchange(running_, next);
        if (old) leave(std::move(old));
        enter(next.get());
    }
    // 4) draw
    drawList_.clear();
    if (running_) running_->visit(drawList_, Affine::identity());
    // 5) release pool, then the pictures no node holds any more
    ReleasePool::instance().drain();
    textures_.releaseUnused(kUnusedPictureBytes);
    time_ += dt;
    ++frames_;
}

}  // namespace eng
