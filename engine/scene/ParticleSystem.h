#pragma once
// A particle effect read from an XML property list (keys: docs/particle-format.md).
#include <random>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class Texture;

class ParticleSystem : public Node {
public:
    // A missing or malformed file is reported once by name and gives an effect that emits
    // nothing. Anchor (0.5, 0.5). Emission starts when the node enters the running scene and
    // advances with the action update's dt.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    const char* typeName() const override { return "ParticleSystem"; }

    const std::string& file() const { return file_; }
    std::size_t liveParticles() const { return particles_.size(); }
    bool emitterActive() const;
    // True when the file asks for additive blending (its particles are drawn with additive set).
    bool blendAdditive() const;
    // Advances the simulation (called by the director each frame while running).
    void advance(float dt);

    void onEnter() override;
    void onExit() override;

protected:
    ParticleSystem() = default;
    void draw(DrawList& out, const Affine& world) const override;

private:
    struct Particle {
        Vec2 pos, vel;
        float life = 0, age = 0;
        float size0 = 0, size1 = 0;
        float rgba0[4] = {}, rgba1[4] = {};
        float rotation = 0, spin = 0;
    };
    struct Config;
    bool load(const std::string& file);

    std::string file_;
    Config* config_ = nullptr;
    Texture* texture_ = nullptr;  // retained
    std::vector<Particle> particles_;
    float elapsed_ = 0, emitDebt_ = 0;
    std::mt19937 rng_;
};

}  // namespace eng
