/*
 * Creation uses the shared scene pattern; init adds nothing to Layer's.
 */
#include "game/learning/Learn_Part1.h"

#include "game/scene_base/ScenePattern.h"

Learn_Part1* Learn_Part1::create() { return scene_base::create<Learn_Part1>(); }

bool Learn_Part1::init() { return Layer::init(); }
