#pragma once
// The steps behind every SceneManager operation, for any destination layer.
#include "engine/scene/Layer.h"

namespace scene_base {

using LayerFactory = eng::Layer* (*)();

// Empties the texture cache, builds the layer with `create`, wraps it in a fresh engine scene
// and replaces the running scene with it (or runs it as the first one). When `create` gives
// null, the running scene stays and a warning naming `sceneName` is logged; returns false.
bool switchScene(const char* sceneName, LayerFactory create);

}  // namespace scene_base
