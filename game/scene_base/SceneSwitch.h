#pragma once
// The steps behind every SceneManager operation, for any destination layer.
#include <functional>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace scene_base {

using LayerFactory = eng::Layer* (*)();
// Adds what else the new scene holds beside its layer (after the layer, so drawn over it).
using SceneDressing = void (*)(eng::Scene* scene, eng::Layer* layer);

// Empties the texture cache, builds the layer with `create`, wraps it in a fresh engine scene
// (the layer its first child, then whatever `dress` adds) and replaces the running scene with
// it (or runs it as the first one). When `create` gives null, the running scene stays and a
// warning naming `sceneName` is logged; returns false.
bool switchScene(const char* sceneName, LayerFactory create, SceneDressing dress = nullptr);

// Asked before each switch whether the destination's files are all at hand (the browser's
// player, while files still arrive). True: the switch goes ahead. False: the running scene stays
// and the gate calls `resume` once they are there, which makes the switch then; a later switch
// or wait takes the place of one still waiting (its resume then does nothing), whether or not
// it has to wait itself. No gate (the default) lets every switch through.
using SwitchGate = std::function<bool(const char* sceneName, std::function<void()> resume)>;
void setSwitchGate(SwitchGate gate);

// The same question for a part of the running scene that is built when first shown (the
// menu's parent gate): true when its files `part` are at hand (or there is no gate), and the
// caller goes on; false, and `then` runs once they are, unless a switch or another wait comes
// first.
bool whenFilesAtHand(const char* part, std::function<void()> then);

}  // namespace scene_base
