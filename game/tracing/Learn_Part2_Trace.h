/*
 * A layer that adds only its own creation, type name and init.
 */
#pragma once
// The tracing mode's scene.
#include "engine/scene/Layer.h"

class Learn_Part2_Trace : public eng::Layer {
public:
    static Learn_Part2_Trace* create();
    const char* typeName() const override { return "Learn_Part2_Trace"; }
    bool init() override;
};
