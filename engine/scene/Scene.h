#pragma once
#include "engine/scene/Node.h"

namespace eng {

// The root of a screen; its content size is the window size.
class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace eng
