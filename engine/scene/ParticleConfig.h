#pragma once
// The settings of a particle effect, as read from its property list (docs/particle-format.md).
#include <string>

#include "engine/scene/ParticleSystem.h"

namespace eng {

struct ParticleSystem::Config {
    std::string texture;
    int totalParticles = 100;
    float emissionRate = -1;  // < 0: totalParticles / lifespan
    float duration = -1;      // < 0: forever
    float lifespan = 1, lifespanVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float positionVarianceX = 0, positionVarianceY = 0;
    float startColor[4] = {1, 1, 1, 1}, startColorVariance[4] = {0, 0, 0, 0};
    float endColor[4] = {1, 1, 1, 0}, endColorVariance[4] = {0, 0, 0, 0};
    float startSize = 32, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;
    float rotationSpeed = 0, rotationSpeedVariance = 0;
    bool blendAdditive = false;  // particles add their light onto what is below
};

}  // namespace eng
