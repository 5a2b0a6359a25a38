#pragma once
// A node that fills the window (anchor 0,0 at 0,0) and can own a touch listener.
#include "engine/runtime/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }
    // Engine-side initialisation: content size = window size. False only on failure.
    virtual bool init();

    // Touch handlers; a game layer overrides them and binds its listener to them.
    virtual void onTouchesBegan(const TouchList& touches, TouchEvent* event);
    virtual void onTouchesMoved(const TouchList& touches, TouchEvent* event);
    virtual void onTouchesEnded(const TouchList& touches, TouchEvent* event);

protected:
    Layer();
};

}  // namespace eng
