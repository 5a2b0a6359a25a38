#pragma once
// The learning mode's flash-card scene.
#include "engine/scene/Layer.h"

class Learn_Part1 : public eng::Layer {
public:
    static Learn_Part1* create();
    const char* typeName() const override { return "Learn_Part1"; }
    bool init() override;
};
