#pragma once
// Keeping a coloured label readable on a pale background: the contrast of two colours, and a
// dark outline drawn behind a label whose colour is too close to its background.
#include "engine/core/Math.h"
#include "engine/scene/Label.h"

namespace tracing {

// The contrast ratio of two colours, 1 to 21, from their relative luminance (sRGB).
float contrastRatio(eng::Color3B a, eng::Color3B b);

// Least contrast at which a label reads on its background without help.
constexpr float kReadableContrast = 3.0f;
// The outline's colour: a dark ink that stands out against both a pale letter and the card.
constexpr eng::Color3B kOutlineInk{48, 28, 64};

// Gives `label` a dark outline: copies of its text in kOutlineInk, `width` pixels (label
// space) around it, drawn behind it as children named "labelOutline". Call after the label's
// text is final; a label that already has its outline keeps it.
void outline(eng::Label* label, float width);

}  // namespace tracing
