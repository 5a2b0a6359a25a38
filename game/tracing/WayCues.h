#pragma once
// What the tracing scene shows a child who went astray, kindly (no red, no buzzer): the paint
// of a careful stroke turns pale while the finger is off the letter, and the demonstration
// shows the way on from where the child had got to.
#include "engine/core/Math.h"
#include "game/tracing/LetterData.h"
#include "game/tracing/StrokeDemo.h"

namespace tracing {

// How far towards white a colour turns when the finger is off the letter (0..1).
constexpr float kPaleness = 0.65f;
eng::Color3B paleOf(eng::Color3B colour);

// The way on from the last reached checkpoint before `due` along due's stroke to the stroke's
// end; from `due` itself when it starts its stroke. Empty when `due` is not placed.
DemoRoute wayOnFrom(const LetterSlot& slot, int due);

}  // namespace tracing
