/*
 * Creation goes through the shared helper; init returns the base layer's result unchanged.
 */
#include "game/tracing/Learn_Part2_Trace.h"

#include "game/scene_base/ScenePattern.h"

Learn_Part2_Trace* Learn_Part2_Trace::create() { return scene_base::create<Learn_Part2_Trace>(); }

bool Learn_Part2_Trace::init() { return Layer::init(); }
