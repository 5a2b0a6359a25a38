// Particle effects: emission, simulation and drawing.
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Director.h"
#include "engine/runtime/TextureCache.h"
#include "engine/scene/ParticleConfig.h"

namespace eng {

namespace {

const char* const kAdvanceTimer = "eng.ParticleSystem.advance";
constexpr float kPi = 3.14159265358979f;

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    p->setAnchor({0.5f, 0.5f});
    p->file_ = plistFile;
    // One draw from the director's generator seeds this effect's own, so the numbers it uses later
    // do not shift those of other effects.
    p->rng_.seed(director().random()());
    // config_ is read only after load has succeeded, because a failed load leaves it null. The
    // node is returned either way; without a config and a texture, advance and draw return at
    // once.
    if (p->load(plistFile) && !p->config_->texture.empty()) {
        p->texture_ = director().textures().get(p->config_->texture);
        p->texture_->retain();
    }
    p->autorelease();
    return p;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
    // The delete needs the full Config from ParticleConfig.h; with only the forward declaration
    // its string would not be destroyed properly.
    delete config_;
}

// Tells whether new particles can still be born, not whether some are alive: those already emitted
// live on after elapsed_ reaches duration.
bool ParticleSystem::emitterActive() const {
    return config_ && config_->emissionRate > 0 && config_->totalParticles > 0 &&
           (config_->duration < 0 || elapsed_ < config_->duration);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // onExit removes the timer by the same name. Neither method resets particles_ or elapsed_, so
    // an effect taken off the scene and put back goes on where it stopped.
    schedule(kAdvanceTimer, 0, [this](float dt) { advance(dt); });
}

void ParticleSystem::onExit() {
    unschedule(kAdvanceTimer);
    Node::onExit();
}

void ParticleSystem::advance(float dt) {
    if (!config_ || dt <= 0) return;
    const Config& c = *config_;
    // Comes before the early return further down, since particles still move and fade after the
    // emitter has stopped.
    markDrawingChanged();

    // Age and move the living; the dead leave, the rest keep their order.
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move: from rest, gravityY -100 and dt 0.1 give a velocity of -10 and a move of -1.
        p.vel = p.vel + Vec2(c.gravityX, c.gravityY) * dt;
        p.pos = p.pos + p.vel * dt;
        p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    // Emit for the part of this step during which the emitter runs.
    float active = dt;
    // With duration 1, elapsed_ 0.75 and dt 0.5, only 0.25 s of the step emits. Once the duration
    // is over the difference is negative and clamps to 0.
    if (c.duration >= 0) active = std::clamp(c.duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    if (active <= 0 || c.emissionRate <= 0) return;
    // The fraction of a particle is carried over: a rate of 20 at dt 0.125 owes 2.5, so 2 are
    // tried now and 3 in the next step.
    emitDebt_ += c.emissionRate * active;
    auto uniform = [this] { return float(double(rng_()) / 4294967296.0) * 2 - 1; };  // [-1, 1)
    auto vary = [&](float value, float variance) { return value + variance * uniform(); };
    // Whole particles owed this step. No step tries more than the effect's total, so an
    // absurd rate in a broken file costs one full burst instead of hanging the frame.
    const double owed = std::floor(double(emitDebt_));
    // The whole debt is paid off before the caps apply, so births refused because the effect is
    // full are dropped, not saved up for a later burst.
    emitDebt_ -= float(owed);
    const double tries = std::min(owed, double(c.totalParticles));
    for (double i = 0; i < tries; ++i) {
        if (particles_.size() >= std::size_t(c.totalParticles)) break;
        Particle p;
        // Each vary takes the next number from rng_, so reordering these lines changes what a
        // given seed produces.
        p.life = vary(c.lifespan, c.lifespanVariance);
        p.pos = {vary(0, c.positionVarianceX), vary(0, c.positionVarianceY)};
        const float angle = vary(c.angle, c.angleVariance) * kPi / 180;
        const float speed = vary(c.speed, c.speedVariance);
        p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.size0 = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
        // A negative endSize keeps the particle at its own start size, variance included.
        p.size1 = c.endSize < 0 ? p.size0 : std::max(0.0f, vary(c.endSize, c.endSizeVariance));
        for (int i = 0; i < 4; ++i) {
            p.rgba0[i] = std::clamp(vary(c.startColor[i], c.startColorVariance[i]), 0.0f, 1.0f);
            p.rgba1[i] = std::clamp(vary(c.endColor[i], c.endColorVariance[i]), 0.0f, 1.0f);
        }
        p.spin = vary(c.rotationSpeed, c.rotationSpeedVariance);
        // The variance can bring a life to zero or below; such a particle is dropped but still
        // uses up one try.
        if (p.life > 0) particles_.push_back(p);
    }
}

bool ParticleSystem::blendAdditive() const {
    return config_ && config_->blendAdditive;
}

void ParticleSystem::draw(DrawList& out, const Affine& world) const {
    if (!texture_) return;
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to 1 at the end of life and blends size and colour in a straight
        // line: size0 32 and size1 0 give 24 at a quarter of the life.
        const float f = p.life > 0 ? std::min(1.0f, p.age / p.life) : 1;
        const float size = p.size0 + (p.size1 - p.size0) * f;
        float rgba[4];
        for (int i = 0; i < 4; ++i) rgba[i] = p.rgba0[i] + (p.rgba1[i] - p.rgba0[i]) * f;
        // The quad is centred on the particle and turned by its rotation (clockwise).
        const float r = -p.rotation * kPi / 180, co = std::cos(r), si = std::sin(r);
        const float h = size / 2;
        // The item spans 0 to size on both axes, so the translation takes the turned half size off
        // the position. Unturned, size 32 at (100, 50) starts at (84, 34).
        Affine local{co, si, -si, co, p.pos.x - (co * h - si * h), p.pos.y - (si * h + co * h)};
        DrawItem& item = out.emplace_back();
        item.texture = texture_;
        item.world = world * local;
        item.width = item.height = size;
        auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        item.color = {byte(rgba[0]), byte(rgba[1]), byte(rgba[2])};
        item.opacity = byte(rgba[3]);
        // config_ needs no check here: texture_ is set only after a successful load.
        item.additive = config_->blendAdditive;
        item.node = this;
    }
}

}  // namespace eng
